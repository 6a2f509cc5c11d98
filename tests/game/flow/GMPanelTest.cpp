// The developer panel on the real play scene: it jumps to the chosen level, switches the boss's
// decimal display and gifts coins.
#include "flow/GMPanel.h"
#include "game/ui/UIFixture.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Prefs.h"
#include "platform/object/GameObject.h"

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// Runs the whole panel in one pass, where later steps build on earlier ones: the level chosen with
// the buttons is the one that Go loads.
TEST_F(InterfaceTest, DeveloperPanelJumpsToTheChosenLevelAndGiftsCoins) {
    ASSERT_TRUE(LoadLevel(1));
    Tap("Canvas/PlayUI/GMButton");
    ASSERT_TRUE(Object("Canvas/GMPanel")->activeSelf());
    GMPanel* panel = Object("Canvas/GMPanel")->GetComponent<GMPanel>();
    EXPECT_EQ(panel->MaxLevel, 60) << "twice the 30 level records";
    EXPECT_EQ(TextOf("Canvas/GMPanel/LevelText"), "Level 1") << "slider value 0";
    // Level 1 is the lowest choice, so this tap changes nothing and the three that follow reach 4.
    Tap("Canvas/GMPanel/ReduceBtn");
    EXPECT_EQ(panel->currentLevel, 1);
    for (int i = 0; i < 3; ++i)
        Tap("Canvas/GMPanel/AddBtn");
    EXPECT_EQ(TextOf("Canvas/GMPanel/LevelText"), "Level 4");
    EXPECT_NEAR(panel->currentSlider->value, 4.0f / 60, 1e-6);

    Tap("Canvas/GMPanel/DecimalBtn");
    // The caption names what the next tap will do: it reads "hide 0.1" while the decimals are
    // shown, and "show 0.1" after the second tap.
    EXPECT_EQ(TextOf("Canvas/GMPanel/DecimalBtn/Caption"), "隐藏0.1");
    Tap("Canvas/GMPanel/DecimalBtn");
    EXPECT_EQ(TextOf("Canvas/GMPanel/DecimalBtn/Caption"), "显示0.1");

    Tap("Canvas/GMPanel/CoinsBtn");
    // Lets the frames of the gift run before the balance is read.
    Seconds(0.7f);
    EXPECT_EQ(G::dc().GetMoney(), 10000);
    Tap("Canvas/GMPanel/GoBtn");
    // Go takes effect over the next frames, so the stored level and the manager are checked after
    // them.
    engine.RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt(G::LEVEL, 0), 4);
    ASSERT_TRUE(GameManager::instance());
    EXPECT_EQ(GameManager::instance()->curLevel, 4);
}

} // namespace
