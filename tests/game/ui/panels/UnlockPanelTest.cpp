// Progress toward the next unlockable item on the result screen: the cover, the levels to go and the
// preview follow the level; level one animates from the current fill, and the panel hides once every
// item is passed.
#include "ui/panels/UnlockPanel.h"
#include "game/ui/UIFixture.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Prefs.h"
#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/Image.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

const std::string kUnlock = "Canvas/ResultUI/SuccessPanel/UnlockPanel";

class UnlockTest : public InterfaceTest {
protected:
    UnlockTest() {
        // Two items, unlocking at levels 5 and 12.
        std::ifstream in(std::string(THRONG_ASSETS_DIR) + "/game_data.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, true, true);
        data["unlock"] = {{{"id", 1}, {"name", "Desk"}, {"unlockLevel", 5}},
                          {{"id", 2}, {"name", "Chair"}, {"unlockLevel", 12}}};
        Application::Current().OverrideResource("game_data", overrides.Write("game_data.json", data.dump()));
        G::dc().Load();
    }
    UnlockPanel* Open(int level) {
        GameManager* manager = LoadLevel(level);
        manager->ShowResult(true, 5, 0);
        return Object(kUnlock)->GetComponent<UnlockPanel>();
    }
    float Cover() { return Object(kUnlock + "/Item/Cover")->GetComponent<Image>()->fillAmount; }
    testing_support::TempDir overrides;
};

TEST_F(UnlockTest, CoverTextAndPreviewFollowTheLevel) {
    struct Case {
        int level;
        float preset, after;
        const char* text;     // levels to go on the current item ("" when unchanged)
        bool preview;         // the next item is shown
        const char* nextText; // its levels to go
        int record, count;    // the stored counters afterwards
    } cases[] = {{3, 0.6f, 0.4f, "2 LEVELS", false, "", 1, 0},
                 {5, 0.2f, 0.0f, "", true, "7 LEVELS", 1, 0},
                 {6, 1.0f, 1 - 1.0f / 7, "6 LEVELS", false, "", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayerPrefs::DeleteKey(G::UNLOCKRECORD);
        PlayerPrefs::DeleteKey(G::UNLOCKCOUNT);
        UnlockPanel* panel = Open(c.level);
        // The cover's first step runs as it starts.
        EXPECT_NEAR(Cover(), c.preset, 0.01f) << "preset to the state before this level";
        Seconds(0.6f);
        EXPECT_NEAR(Cover(), c.after, 1e-5);
        if (*c.text) {
            EXPECT_EQ(TextOf(kUnlock + "/Hint/UnlockText"), c.text);
        }
        EXPECT_EQ(Object(kUnlock + "/Next")->activeSelf(), c.preview);
        EXPECT_EQ(Object(kUnlock + "/Hint")->activeSelf(), c.level != 5);
        if (c.preview) {
            EXPECT_EQ(TextOf(kUnlock + "/Next/NextUnlockText"), c.nextText);
            EXPECT_EQ(Object(kUnlock + "/Next/Icon")->GetComponent<Image>()->sprite, "UI/office_icon/Chair");
        }
        EXPECT_EQ(panel->recordId, c.record);
        EXPECT_EQ(PlayerPrefs::GetInt(G::UNLOCKCOUNT, -1), c.count == 0 ? -1 : c.count);
    }
}

TEST_F(UnlockTest, LevelOneAnimatesFromTheCurrentFillAndAllPassedHidesThePanel) {
    Open(1);
    EXPECT_NEAR(Cover(), 1, 0.01f) << "not preset on level 1";
    Seconds(0.6f);
    EXPECT_NEAR(Cover(), 0.8f, 1e-5);
    PlayerPrefs::SetInt(G::UNLOCKCOUNT, 2);
    Open(20);
    EXPECT_FALSE(Object(kUnlock)->activeSelf());
}

} // namespace
