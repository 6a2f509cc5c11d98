// The result screen on the real play scene: victory paid plainly or multiplied, defeat and retry,
// through taps on the laid-out buttons and an advertisement double.
#include "game/ui/UIFixture.h"

#include "app/Autoplay.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "level_objects/FlyCoin.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "ui/ResultUI.h"

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// Counts the coin sprites under the canvas, and gives 0 when there is no canvas.
int FlyingCoins() {
    GameObject* canvas = GameObject::Find("Canvas");
    return canvas ? static_cast<int>(canvas->GetComponentsInChildren<FlyCoin>().size()) : 0;
}

// The bands are symmetric around 0, with angles past 180 counting as negative: 350 acts like 10
// and pays 5, 334.1 like 25.9 and pays 4, 305 like 55 and pays 2. The pairs sit on both sides of
// each band's edge.
TEST(ResultReward, MultiplierByPointerAngle) {
    const std::pair<float, int> cases[] = {{0, 5},  {10, 5}, {11, 4}, {25.9f, 4}, {26, 3},  {41, 3},
                                           {42, 2}, {55, 2}, {56, 1}, {350, 5},   {305, 2}, {334.1f, 4}};
    for (auto [angle, factor] : cases)
        EXPECT_EQ(ResultUI::MultipleAt(angle), factor) << angle << "°";
}

// Level 1 gives 0.5 + 10 + 40 = 50.5 and level 3 gives 4.5 + 30 + 40 = 74.5, the two ties. Level 4
// gives exactly 88, and level 100 would give 6040 without the cap.
TEST_F(InterfaceTest, RewardFollowsTheCurveWithTiesToEvenAndTheCap) {
    // The shipped curve: 0.5x² + 10x + 40, at most 2000.
    EXPECT_EQ(ResultUI::Reward(1), 50) << "50.5 goes to the even neighbour";
    EXPECT_EQ(ResultUI::Reward(3), 74) << "74.5 goes to the even neighbour";
    EXPECT_EQ(ResultUI::Reward(4), 88);
    EXPECT_EQ(ResultUI::Reward(100), 2000);
}

TEST_F(InterfaceTest, WonLevelPaidThroughTheDeclineButtonOnceThenTheNextLevelLoads) {
    ASSERT_TRUE(LoadLevel(1));
    Autoplay player(engine);
    const LevelReport report = player.PlayToResult();
    ASSERT_TRUE(report.success);
    engine.RunFrames(1);
    auto* result = dynamic_cast<ResultUI*>(GameManager::instance()->resultUI.get());
    ASSERT_TRUE(result && result->successPanel->activeSelf());
    // How many coins the automatic run collects is not fixed here, so the number is read and added
    // to level 1's reward of 50.
    const int picked = result->currentPickCoins;
    EXPECT_EQ(result->rewardCount, 50 + picked);
    EXPECT_EQ(TextOf("Canvas/ResultUI/SuccessPanel/Reward/RewardText"), G::FormatNum(50 + picked));
    const int before = G::dc().GetMoney();

    Seconds(2.2f); // the plain option pops in last
    Tap("Canvas/ResultUI/SuccessPanel/NoThanksBtn");
    // One sprite for every full 10 coins; the remainder adds no sprite but is still paid.
    EXPECT_EQ(FlyingCoins(), (50 + picked) / 10);
    Tap("Canvas/ResultUI/SuccessPanel/NoThanksBtn");
    Seconds(0.6f);
    EXPECT_EQ(G::dc().GetMoney(), before + 50 + picked) << "paid once, however often it is pressed";
    EXPECT_EQ(FlyingCoins(), 0);
    // The next level loads after the coins have landed, and the balance must come through the
    // change of scene unaltered.
    Seconds(0.4f);
    ASSERT_TRUE(GameManager::instance());
    EXPECT_EQ(GameManager::instance()->curLevel, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(G::LEVEL, 0), 2);
    EXPECT_EQ(G::dc().GetMoney(), before + 50 + picked);
}

TEST_F(InterfaceTest, MultiplyPaysTheRewardTimesThePointerFactorOnceTheRewardIsEarned) {
    GameManager* manager = LoadLevel(1);
    ASSERT_TRUE(manager);
    manager->ShowResult(true, 10, 0);
    Seconds(0.8f);
    const int before = G::dc().GetMoney();
    Tap("Canvas/ResultUI/SuccessPanel/AdNextBtn");
    EXPECT_EQ(ads->rewardedShown, 1);
    Seconds(0.5f);
    EXPECT_EQ(G::dc().GetMoney(), before) << "nothing is paid before the reward is earned";

    // Earning the reward also stops the pointer, so the factor read next is the one that has to be
    // paid.
    ads->Complete();
    auto* result = dynamic_cast<ResultUI*>(manager->resultUI.get());
    const int factor = result->Multiple();
    EXPECT_GE(factor, 2);
    EXPECT_TRUE(result->isBtnOnClick);
    Seconds(0.5f);
    EXPECT_EQ(result->Multiple(), factor) << "the pointer stopped where it was";
    // Neither tap may show a second advertisement or add the plain reward on top of the multiplied
    // one.
    Tap("Canvas/ResultUI/SuccessPanel/AdNextBtn");
    Tap("Canvas/ResultUI/SuccessPanel/NoThanksBtn");
    EXPECT_EQ(ads->rewardedShown, 1) << "both buttons are off once the reward is granted";
    Seconds(0.5f); // 0.3 s, then the 0.5 s flight and 0.1 s after the pop
    EXPECT_EQ(G::dc().GetMoney(), before + factor * 50);
    EXPECT_EQ(TextOf("Canvas/ResultUI/SuccessPanel/AdNextBtn/AdBtnText"), G::FormatNum(factor * 50));
    Seconds(0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(G::LEVEL, 0), 2);
}

TEST_F(InterfaceTest, WithoutARewardedAdvertisementTheMultiplyButtonDoesNothingAndThePlainRewardStays) {
    GameManager* manager = LoadLevel(1);
    ASSERT_TRUE(manager);
    ads->available = false;
    manager->ShowResult(true, 10, 0);
    Seconds(2.2f);
    const int before = G::dc().GetMoney();
    Tap("Canvas/ResultUI/SuccessPanel/AdNextBtn");
    // A refused tap must not mark the choice as made, or the plain button below would no longer
    // pay.
    EXPECT_FALSE(dynamic_cast<ResultUI*>(manager->resultUI.get())->isBtnOnClick);
    EXPECT_TRUE(ads->callbacks.empty());
    Tap("Canvas/ResultUI/SuccessPanel/NoThanksBtn");
    Seconds(0.7f);
    EXPECT_EQ(G::dc().GetMoney(), before + 50);
}

TEST_F(InterfaceTest, DefeatShowsTheReducedRewardAndRetryReloadsTheSameLevelAfterAPacedInterstitial) {
    GameManager* manager = LoadLevel(4);
    ASSERT_TRUE(manager);
    // A reference, not an address: the allocator may put the next manager where this one was.
    const platform::Ref<GameManager> managerRef = manager;
    // Picked coins are added after the defeat reduction: 35 + 3 = 38. Reducing the sum of 91
    // instead would give 36.
    manager->PickCoins(3);
    manager->ShowResult(false, 0, 12);
    engine.RunFrames(1);
    // 88 × 0.4 = 35.2 → 35, and the three coins picked up.
    EXPECT_EQ(TextOf("Canvas/ResultUI/FailPanel/Reward/FailRewardText"), "38");
    const int before = G::dc().GetMoney();
    // Makes the double treat an interstitial as due, so the retry has to wait for it to close
    // before paying and reloading.
    ads->interstitialDue = true;
    Tap("Canvas/ResultUI/FailPanel/RetryBtn");
    EXPECT_EQ(ads->interstitialsShown, 1);
    Seconds(1);
    EXPECT_EQ(G::dc().GetMoney(), before) << "the interstitial is still open";
    ads->Complete();
    // Payment starts only now, so the coin flight is timed from the closing of the interstitial
    // and not from the tap.
    Seconds(0.6f);
    EXPECT_EQ(G::dc().GetMoney(), before + 38);
    Seconds(0.3f);
    ASSERT_TRUE(GameManager::instance());
    EXPECT_FALSE(managerRef) << "the retry reloaded the scene";
    // A defeat keeps the level: the loaded one and the stored one both stay at 4.
    EXPECT_EQ(GameManager::instance()->curLevel, 4);
    EXPECT_EQ(PlayerPrefs::GetInt(G::LEVEL, 0), 4);
}

} // namespace
