// The upgrade panel on the real play scene: bought with coins at the shown price, free through a
// rewarded advertisement when the coins fall short, up to the end of its table; and a start before
// its buttons have popped in leaves none of them on the track.
#include "ui/panels/UpgradePanel.h"
#include "game/ui/UIFixture.h"

#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Prefs.h"
#include "platform/object/GameObject.h"
#include "ui/panels/UpgradeButton.h"

#include <string>

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// Each test seeds coins or a stored upgrade level, loads a level above the panel's start level,
// taps objects by scene path and reads the outcome back from the stored values, the labels and the
// button status. The order matters: coins and levels are set before LoadLevel, and a test that
// wants to press an upgrade button first waits 1.5 seconds for the buttons to pop in.
// Advertisements run through the fixture's ads object, so a test decides whether one is available
// and when its reward is earned.
const std::string kPanel = "Canvas/PlayUI/UpgradePanel/";

UpgradeBtnStatus StatusOf(InterfaceTest*, GameObject* button) {
    return button->GetComponent<UpgradeButton>()->status;
}

// Follows 300 coins through two purchases. The count upgrade costs 100 and leaves 200, which is
// below its next price of 250 but exactly the price of the offline upgrade, so one button turns to
// the advertisement while the other stays buyable. The second purchase leaves 0, and the attack
// button must then offer the advertisement too, although it was never tapped.
TEST_F(InterfaceTest, BuyingAnUpgradeSpendsTheShownPriceRefreshesEveryButtonAndGrowsTheCrowd) {
    G::dc().AddMoney(300);
    G::dc().Save();
    GameManager* manager = LoadLevel(3); // above the panel's start level
    ASSERT_TRUE(manager);
    Seconds(1.5f); // the three buttons pop in one after another
    EXPECT_EQ(TextOf(kPanel + "CountBtn/Upgrade/CostText"), "100");
    EXPECT_EQ(TextOf(kPanel + "CountBtn/LevelText"), "LV.1");
    const int members = manager->playerGroup->GetGroupCount();

    Tap(kPanel + "CountBtn");
    EXPECT_EQ(G::dc().GetMoney(), 200);
    EXPECT_EQ(PlayerPrefs::GetInt(G::UPGRADE_ROLECOUNT_LEVEL, 0), 2);
    EXPECT_EQ(TextOf("Canvas/PlayUI/Coin/CoinText"), "200");
    EXPECT_EQ(TextOf(kPanel + "CountBtn/LevelText"), "LV.2");
    EXPECT_EQ(TextOf(kPanel + "CountBtn/Upgrade/CostText"), "250");
    EXPECT_EQ(StatusOf(this, Object(kPanel + "CountBtn")), UpgradeBtnStatus::AdFree) << "200 < 250";
    EXPECT_EQ(StatusOf(this, Object(kPanel + "OfflineBtn")), UpgradeBtnStatus::Upgrade)
        << "200 = 200 is enough";
    EXPECT_TRUE(Object(kPanel + "CountBtn/AdFree")->activeSelf());
    EXPECT_FALSE(Object(kPanel + "CountBtn/Upgrade")->activeSelf());
    Seconds(1);
    EXPECT_EQ(manager->playerGroup->GetGroupCount(), members + 1) << "the next crowd starts bigger";

    Tap(kPanel + "OfflineBtn");
    EXPECT_EQ(G::dc().GetMoney(), 0);
    EXPECT_EQ(StatusOf(this, Object(kPanel + "AttackBtn")), UpgradeBtnStatus::AdFree);
}

TEST_F(InterfaceTest, AnAdvertisementUpgradeCostsNothingAndTheLastRowTurnsTheButtonToMax) {
    // No coins are added here, so the button starts on the advertisement instead of a price.
    PlayerPrefs::SetInt(G::UPGRADE_ROLEATTACK_LEVEL, 15); // the table has 15 rows
    GameManager* manager = LoadLevel(3);
    ASSERT_TRUE(manager);
    Seconds(1.5f);
    GameObject* attack = Object(kPanel + "AttackBtn");
    ASSERT_EQ(StatusOf(this, attack), UpgradeBtnStatus::AdFree);

    ads->available = false;
    Tap(kPanel + "AttackBtn");
    EXPECT_EQ(PlayerPrefs::GetInt(G::UPGRADE_ROLEATTACK_LEVEL, 0), 15) << "no advertisement, no upgrade";

    ads->available = true;
    Tap(kPanel + "AttackBtn");
    EXPECT_EQ(PlayerPrefs::GetInt(G::UPGRADE_ROLEATTACK_LEVEL, 0), 15) << "only once the reward is earned";
    ads->Complete();
    // The stored level goes to 16, one past the last row, and that marks the maximum. The label
    // stays at the last real row, LV.15, and the cost text becomes -1.
    EXPECT_EQ(PlayerPrefs::GetInt(G::UPGRADE_ROLEATTACK_LEVEL, 0), 16);
    EXPECT_EQ(G::dc().GetMoney(), 0);
    EXPECT_EQ(StatusOf(this, attack), UpgradeBtnStatus::Max);
    EXPECT_EQ(TextOf(kPanel + "AttackBtn/LevelText"), "LV.15");
    EXPECT_EQ(TextOf(kPanel + "AttackBtn/Upgrade/CostText"), "-1");
    EXPECT_TRUE(Object(kPanel + "AttackBtn/Max")->activeSelf());
    Tap(kPanel + "AttackBtn");
    // The count is 1 because the tap without an available advertisement showed none and the tap at
    // the maximum adds none.
    EXPECT_EQ(ads->rewardedShown, 1) << "a button at its maximum does nothing";

    Tap("Canvas/PlayUI/StartButton");
    Seconds(1);
    // kPanel ends in a slash for joining button names, so the last character is cut off to get the
    // path of the panel itself.
    EXPECT_FALSE(Object(kPanel.substr(0, kPanel.size() - 1))->activeSelf()) << "play hides the panel";
}

TEST_F(InterfaceTest, StartingBeforeTheUpgradePanelHasPoppedInLeavesNeitherTipNorButtonsOnTheTrack) {
    ASSERT_TRUE(LoadLevel(4));
    ASSERT_TRUE(Object("Canvas/PlayUI/UpgradePanel")->activeSelf()) << "opened above the start level";
    // No time passes between loading and this tap, so the start interrupts the pop-in.
    Tap("Canvas/PlayUI/StartButton"); // before the show sequence's last button and its tip line
    Seconds(2);
    EXPECT_FALSE(Object("Canvas/PlayUI/Tip")->activeSelf());
    EXPECT_FALSE(Object("Canvas/PlayUI/UpgradePanel")->activeSelf());
    for (const char* button : {"CountBtn", "AttackBtn", "OfflineBtn"})
        EXPECT_EQ(Object(std::string("Canvas/PlayUI/UpgradePanel/") + button)->transform()->localScale(),
                  Vector3(0))
            << button;
}

} // namespace
