// The upgrade panel, offline earnings, settings and the toast on the real play scene.
#include "game/ui/UIFixture.h"

#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "level_objects/FlyCoin.h"
#include "platform/device/Browser.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Clock.h"
#include "platform/object/GameObject.h"
#include "ui/OfflinePanel.h"
#include "ui/PlayUI.h"
#include "ui/ToastManager.h"
#include "ui/UpgradeButton.h"
#include "ui/UpgradePanel.h"

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// The trailing slash lets child names be appended directly; a lookup of the panel itself has to
// strip it, as the end of the advertisement test does.
const std::string kPanel = "Canvas/PlayUI/UpgradePanel/";

// The button must carry an UpgradeButton component, since the lookup result is dereferenced at
// once.
UpgradeBtnStatus StatusOf(InterfaceTest*, GameObject* button) {
    return button->GetComponent<UpgradeButton>()->status;
}

// Follows 300 coins through two purchases. The count upgrade costs 100 and leaves 200, short of
// its next price of 250, so that button turns to the advertisement. The offline upgrade costs
// exactly 200 and leaves 0.
TEST_F(InterfaceTest, BuyingAnUpgradeSpendsTheShownPriceRefreshesEveryButtonAndGrowsTheCrowd) {
    G::dc().AddMoney(300);
    G::dc().Save();
    GameManager* manager = LoadLevel(3); // above the panel's start level
    ASSERT_TRUE(manager);
    Seconds(1.5f); // the three buttons pop in one after another
    EXPECT_EQ(TextOf(kPanel + "CountBtn/Upgrade/CostText"), "100");
    EXPECT_EQ(TextOf(kPanel + "CountBtn/LevelText"), "LV.1");
    // Taken before the purchase, so the later check measures growth instead of relying on a fixed
    // crowd size.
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
    // The count is read from the same manager after a second, so the extra member has to join the
    // crowd already standing there, without a reload.
    Seconds(1);
    EXPECT_EQ(manager->playerGroup->GetGroupCount(), members + 1) << "the next crowd starts bigger";

    Tap(kPanel + "OfflineBtn");
    EXPECT_EQ(G::dc().GetMoney(), 0);
    // This button was not tapped: its status has to follow the balance of 0 left by a purchase on
    // its neighbour.
    EXPECT_EQ(StatusOf(this, Object(kPanel + "AttackBtn")), UpgradeBtnStatus::AdFree);
}

TEST_F(InterfaceTest, AnAdvertisementUpgradeCostsNothingAndTheLastRowTurnsTheButtonToMax) {
    // Stored before the level loads, so the attack button comes up on the last row. With a balance
    // of 0 it can only offer the advertisement.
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
    // Tapping only shows the advertisement; the double grants the reward here, and that is when
    // the level moves from 15 to 16. Since 16 lies past the table, the button goes to Max, while
    // its label stays at LV.15 and its price reads -1.
    ads->Complete();
    EXPECT_EQ(PlayerPrefs::GetInt(G::UPGRADE_ROLEATTACK_LEVEL, 0), 16);
    EXPECT_EQ(G::dc().GetMoney(), 0);
    EXPECT_EQ(StatusOf(this, attack), UpgradeBtnStatus::Max);
    EXPECT_EQ(TextOf(kPanel + "AttackBtn/LevelText"), "LV.15");
    EXPECT_EQ(TextOf(kPanel + "AttackBtn/Upgrade/CostText"), "-1");
    EXPECT_TRUE(Object(kPanel + "AttackBtn/Max")->activeSelf());
    Tap(kPanel + "AttackBtn");
    // Of the three taps only the second counts: the first had no advertisement available and the
    // third came at the maximum.
    EXPECT_EQ(ads->rewardedShown, 1) << "a button at its maximum does nothing";

    Tap("Canvas/PlayUI/StartButton");
    Seconds(1);
    EXPECT_FALSE(Object(kPanel.substr(0, kPanel.size() - 1))->activeSelf()) << "play hides the panel";
}

// The time label and the reward of a return after `away` seconds.
struct Return {
    // Seconds between the stored timestamp and the fixed clock.
    int away;
    // Whether the offline panel is expected; when it is not, the upgrade panel must be open
    // instead.
    bool panel;
    // Hours and seconds have two digits but minutes are not padded, so 125 minutes and 7 seconds
    // read 02:5:07. Left empty where no panel appears, because the loop then skips the label
    // checks.
    const char* time; // prefix of the label
    // Minutes away times 2, with the minutes capped at 120: 120 seconds pay 2 × 2 = 4, and 125
    // minutes pay 120 × 2 = 240.
    int bonus;
};

// The label and the pay have separate caps. Three days and 30 seconds show as 48 hours with the 30
// seconds kept, while the pay already stopped growing at 120 minutes.
TEST_F(InterfaceTest, OfflineEarningsByTimeAway) {
    // Shipped table: offline level 1 pays 2 coins a minute, at most 120 minutes.
    const Return cases[] = {{119, false, "", 0},
                            {120, true, "00:2:00", 4},
                            {125 * 60 + 7, true, "02:5:07", 240},
                            {3 * 24 * 3600 + 30, true, "48:0:30", 240}};
    // In seconds, as the stored timestamp is; the clock takes milliseconds, and the product with
    // 1000 needs the 64-bit type. The value in seconds still fits the int that the preferences
    // hold.
    const int64_t now = 1'700'000'000;
    for (const Return& c : cases) {
        SCOPED_TRACE(c.away);
        Clock::SetFixedForTests(now * 1000);
        // Clock and timestamp must both be set before the level loads, because the offer is worked
        // out during loading. Each case writes the timestamp again, since the previous load moved
        // it to the current time.
        PlayerPrefs::SetInt(G::OFFLINE_TIMESTAMP, static_cast<int>(now - c.away));
        GameManager* manager = LoadLevel(3);
        ASSERT_TRUE(manager);
        EXPECT_EQ(Object("Canvas/OfflinePanel")->activeSelf(), c.panel);
        EXPECT_EQ(PlayUI::Current()->upgradePanel->isActive, !c.panel)
            << "without an offer the upgrade panel opens";
        // Moved forward even when nothing is offered, so an absence is not counted twice.
        EXPECT_EQ(PlayerPrefs::GetInt(G::OFFLINE_TIMESTAMP, 0), static_cast<int>(now));
        if (!c.panel) continue;
        EXPECT_EQ(TextOf("Canvas/OfflinePanel/Body/TimeText"), c.time);
        EXPECT_EQ(TextOf("Canvas/OfflinePanel/Body/Bonus/BonusText"), "+" + std::to_string(c.bonus));
        EXPECT_EQ(TextOf("Canvas/OfflinePanel/Body/GainBtn/BtnText"), "JUST $" + std::to_string(c.bonus));
        EXPECT_EQ(TextOf("Canvas/OfflinePanel/Body/AdGainBtn/AdsBtnText"), "+" + std::to_string(2 * c.bonus));
    }
}

TEST_F(InterfaceTest, OfflinePlainPathCapsTheCoinSpritesAndTheDoublePathPaysTwice) {
    const int64_t now = 1'700'000'000;
    Clock::SetFixedForTests(now * 1000);
    PlayerPrefs::SetInt(G::UPGRADE_OFFLINEEARNING_LEVEL, 40); // past the table: its last row
    // 200 minutes away is past the 120-minute cap, which is why the expected offer is the last
    // row's gain times 120.
    PlayerPrefs::SetInt(G::OFFLINE_TIMESTAMP, static_cast<int>(now - 200 * 60));
    GameManager* manager = LoadLevel(3);
    ASSERT_TRUE(manager);
    const int gain = G::dc().gd.upgradeData.upgradeEarnLevels.back().gain;
    const int offer = gain * 120;
    ASSERT_EQ(dynamic_cast<OfflinePanel*>(manager->offlineUI.get())->offlineBonus, offer);
    Seconds(2.1f); // body, advertisement option, then the plain option
    Tap("Canvas/OfflinePanel/Body/GainBtn");
    GameObject* canvas = GameObject::Find("Canvas");
    EXPECT_EQ(canvas->GetComponentsInChildren<FlyCoin>().size(), 30u) << "at most 30 coin sprites";
    EXPECT_FALSE(Object("Canvas/OfflinePanel")->activeSelf());
    EXPECT_TRUE(PlayUI::Current()->upgradePanel->isActive);
    // The balance is read only after the coin sprites have had time to land.
    Seconds(0.7f);
    EXPECT_EQ(G::dc().GetMoney(), offer);

    // The next return is doubled through an advertisement.
    Clock::SetFixedForTests((now + 600) * 1000);
    // Loading moved the timestamp to the old time, so this call on the same manager sees an
    // absence of 600 seconds, or 10 minutes.
    manager->OfflineBonus();
    ASSERT_TRUE(Object("Canvas/OfflinePanel")->activeSelf());
    const int second = dynamic_cast<OfflinePanel*>(manager->offlineUI.get())->offlineBonus;
    Seconds(2.1f);
    Tap("Canvas/OfflinePanel/Body/AdGainBtn");
    EXPECT_TRUE(Object("Canvas/OfflinePanel")->activeSelf()) << "open until the reward is earned";
    ads->Complete();
    // One sprite stands for 10 coins while the count stays within the cap, and the doubled sum is
    // what gets divided.
    EXPECT_EQ(canvas->GetComponentsInChildren<FlyCoin>().size(), static_cast<size_t>(2 * second / 10));
    Seconds(0.7f);
    EXPECT_EQ(G::dc().GetMoney(), offer + 2 * second);
}

TEST_F(InterfaceTest, SettingsSwitchesStoreZeroAndOneAndThePolicyButtonsOpenTheirPages) {
    ASSERT_TRUE(LoadLevel(1));
    Tap("Canvas/PlayUI/SettingsButton");
    ASSERT_TRUE(Object("Canvas/SettingsPanel")->activeSelf());
    ASSERT_TRUE(Object("Canvas/SettingsMask")->activeSelf());
    GameObject* knob = Object("Canvas/SettingsPanel/Sound/Switch/Knob");
    // The knob rests at -53 for on and at 53 for off.
    EXPECT_FLOAT_EQ(knob->transform()->localPosition().x, -53) << "a first launch shows the switch on";

    Tap("Canvas/SettingsPanel/Sound/Switch");
    // The default of -1 tells a stored 0 apart from a setting that was not written.
    EXPECT_EQ(PlayerPrefs::GetInt(G::AUDIO, -1), 0);
    // The knob eases across: a quarter of a second in it must be strictly between its end
    // positions, and by 0.55 seconds it must have arrived.
    Seconds(0.25f);
    EXPECT_GT(knob->transform()->localPosition().x, -53);
    EXPECT_LT(knob->transform()->localPosition().x, 53);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(knob->transform()->localPosition().x, 53);
    Tap("Canvas/SettingsPanel/Sound/Switch");
    EXPECT_EQ(PlayerPrefs::GetInt(G::AUDIO, -1), 1);
    Tap("Canvas/SettingsPanel/Vibration/Switch");
    EXPECT_EQ(PlayerPrefs::GetInt(G::HAPTICS, -1), 0);

    Tap("Canvas/SettingsPanel/PrivacyBtn");
    Tap("Canvas/SettingsPanel/TermsBtn");
    EXPECT_EQ(Browser::Current().requests(), (std::vector<std::string>{"https://throng.example.com/privacy",
                                                                       "https://throng.example.com/terms"}));
    Tap("Canvas/SettingsPanel/CloseBtn");
    EXPECT_FALSE(Object("Canvas/SettingsPanel")->activeSelf());
    EXPECT_FALSE(Object("Canvas/SettingsMask")->activeSelf());
}

TEST_F(InterfaceTest, AToastLivesFadeInHoldAndFadeOutAndTheEarlierOfTwoHidesIt) {
    ASSERT_TRUE(LoadLevel(1));
    GameObject* toast = Object("Canvas/Toast");
    ToastManager::Show("first", 1);
    EXPECT_EQ(toast->transform()->GetSiblingIndex(), toast->transform()->parent()->childCount() - 1);
    // The second toast starts at 0.5 s and would by itself last until 1.9 s, but the first one's
    // hide at 1.4 s takes both away. The checks at 1.3 s and 1.5 s bracket that moment.
    Seconds(0.5f);
    ToastManager::Show("second", 1);
    EXPECT_EQ(TextOf("Canvas/Toast/Text"), "second");
    Seconds(0.8f); // 1.3 s after the first
    EXPECT_TRUE(toast->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(toast->activeSelf()) << "about 1.4 s: 0.2 in, 1 held, 0.2 out, ended by the earlier toast";
}

} // namespace
