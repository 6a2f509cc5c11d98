// The offline earnings offer on the real play scene: when it opens by the time away, what it shows,
// and the plain and the doubled way to take it.
#include "ui/panels/OfflinePanel.h"
#include "game/ui/UIFixture.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "level_objects/FlyCoin.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Clock.h"
#include "platform/object/GameObject.h"
#include "ui/PlayUI.h"
#include "ui/panels/UpgradePanel.h"

#include <string>

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// The time label and the reward of a return after `away` seconds.
struct Return {
    int away;
    bool panel;
    const char* time; // prefix of the label
    int bonus;
};

TEST_F(InterfaceTest, OfflineEarningsByTimeAway) {
    // Shipped table: offline level 1 pays 2 coins a minute, at most 120 minutes.
    const Return cases[] = {{119, false, "", 0},
                            {120, true, "00:2:00", 4},
                            {125 * 60 + 7, true, "02:5:07", 240},
                            {3 * 24 * 3600 + 30, true, "48:0:30", 240}};
    const int64_t now = 1'700'000'000;
    for (const Return& c : cases) {
        SCOPED_TRACE(c.away);
        Clock::SetFixedForTests(now * 1000);
        PlayerPrefs::SetInt(G::OFFLINE_TIMESTAMP, static_cast<int>(now - c.away));
        GameManager* manager = LoadLevel(3);
        ASSERT_TRUE(manager);
        EXPECT_EQ(Object("Canvas/OfflinePanel")->activeSelf(), c.panel);
        EXPECT_EQ(PlayUI::Current()->upgradePanel->isActive, !c.panel)
            << "without an offer the upgrade panel opens";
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
    Seconds(0.7f);
    EXPECT_EQ(G::dc().GetMoney(), offer);

    // The next return is doubled through an advertisement.
    Clock::SetFixedForTests((now + 600) * 1000);
    manager->OfflineBonus();
    ASSERT_TRUE(Object("Canvas/OfflinePanel")->activeSelf());
    const int second = dynamic_cast<OfflinePanel*>(manager->offlineUI.get())->offlineBonus;
    Seconds(2.1f);
    Tap("Canvas/OfflinePanel/Body/AdGainBtn");
    EXPECT_TRUE(Object("Canvas/OfflinePanel")->activeSelf()) << "open until the reward is earned";
    ads->Complete();
    EXPECT_EQ(canvas->GetComponentsInChildren<FlyCoin>().size(), static_cast<size_t>(2 * second / 10));
    Seconds(0.7f);
    EXPECT_EQ(G::dc().GetMoney(), offer + 2 * second);
}

} // namespace
