// The game manager's analytics reports, each sent with the level being played: the level reached at
// every play scene start, results and advertisements to the attribution service and then the social one.
#include "data/G.h"
#include "flow/GameManager.h"
#include "game/services/ServicesFixture.h"
#include "platform/device/Prefs.h"
#include "services/AdsManager.h"
#include "support/CaseName.h"

#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using Params = std::map<std::string, std::string>;

// These tests compare whole sequences of recorded events, so an extra, missing or swapped report
// fails as surely as a wrong parameter. The scene start is checked from the first event on. The
// table and the retry test instead remember how many events start-up left and look only at what
// follows. The table covers the reports one manager method sends by itself, and the retry test
// covers how they interleave with an advertisement and a scene reload.
class AnalyticsReportsTest : public testing_support::ServicesTest {};

TEST_F(AnalyticsReportsTest, EveryPlaySceneStartReportsTheLevelSocialFirst) {
    // The level is stored before StartUp() because the starting play scene reports it: the stored
    // 2 becomes "Level 2" for one service and "2" for the other.
    PlayerPrefs::SetInt(G::LEVEL, 2);
    StartUp();
    EXPECT_EQ(Events(), (std::vector<AnalyticsEvent>{
                            {"social", "activate_app", {}, std::nullopt},
                            {"social", "fb_mobile_level_achieved", {{"fb_level", "Level 2"}}, std::nullopt},
                            {"attribution", "af_level_achieved", {{"af_level", "2"}}, std::nullopt}}));
}

// A row holds the full parameter set expected by the attribution service. The social parameters
// are the same in all rows, so the test spells them out itself.
struct ReportCase {
    const char* name;
    std::function<void(GameManager&)> report;
    std::string event;
    Params attribution;
};

class AnalyticsReportTableTest : public testing_support::ServicesTest,
                                 public testing::WithParamInterface<ReportCase> {};

TEST_P(AnalyticsReportTableTest, SendsTheAttributionEventThenTheSocialOneWithTheLevel) {
    StartUp();
    // This is set after StartUp(), so the 4 expected in both reports comes from the manager's
    // field and not from the level the scene started with.
    manager().curLevel = 4;
    const size_t before = Events().size();
    GetParam().report(manager());
    // Skips what start-up recorded: with 3 events before the call, the copy starts at index 3. The
    // cast gives the iterator a signed offset.
    const std::vector<AnalyticsEvent> sent(Events().begin() + static_cast<long>(before), Events().end());
    EXPECT_EQ(sent, (std::vector<AnalyticsEvent>{
                        {"attribution", GetParam().event, GetParam().attribution, std::nullopt},
                        {"social", GetParam().event, {{"fb_level", "4"}}, std::nullopt}}));
}

// The two reward rows differ in the second argument: passing 2 adds UpgradeLevel "2" to the
// attribution parameters, and leaving it out adds no such key. The social event never carries it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsReportTableTest,
    testing::Values(
        ReportCase{"Victory",
                   [](GameManager& m) { m.ShowResult(true, 5, 0); },
                   "LevelComplete",
                   {{"af_level", "4"}}},
        ReportCase{
            "Defeat", [](GameManager& m) { m.ShowResult(false, 0, 3); }, "LevelFail", {{"af_level", "4"}}},
        ReportCase{"Banner", [](GameManager& m) { m.BannerAdsMessage(); }, "bannerAds", {{"af_level", "4"}}},
        ReportCase{"UpgradeReward",
                   [](GameManager& m) { m.RewardAdsMessage(std::string(G::UPGRADE_ROLECOUNT_LEVEL), 2); },
                   "rewardeAds_upgrade_roleCount_level",
                   {{"af_level", "4"}, {"UpgradeLevel", "2"}}},
        ReportCase{"DoubleReward",
                   [](GameManager& m) { m.RewardAdsMessage(std::string(G::COMPLETE_DOUBLE)); },
                   "rewardeAds_complete_double",
                   {{"af_level", "4"}}},
        ReportCase{"Interstitial",
                   [](GameManager& m) { m.InterstitialAdsMessage(std::string(G::NEXTLEVEL)); },
                   "interstitialAds_next_level",
                   {{"af_level", "4"}}}),
    testing_support::CaseName{});

// What the result screen does on a retry after a defeat, with an interstitial due.
TEST_F(AnalyticsReportsTest, ARetryReportsTheFailureThenTheInterstitialThenTheLevelAgain) {
    PlayerPrefs::SetInt(G::LEVEL, 4);
    StartUp();
    ads().aimInterstitialAdTime = 0;
    const size_t before = Events().size();
    GameManager& defeated = manager();
    defeated.ShowResult(false, 0, 2);
    ASSERT_TRUE(ads().ShowInterstitialAd(true));
    // ReloadLevel() is called first, yet the interstitial pair is expected before the new level's
    // reports. The scene change takes effect in a later frame, so the defeated manager is still
    // there for the second call.
    AdsManager::successCallback().push_back([&defeated] {
        defeated.ReloadLevel();
        defeated.InterstitialAdsMessage(std::string(G::RETRYLEVEL));
    });
    RunSeconds(3.5f);
    std::vector<std::string> names;
    for (size_t i = before; i < Events().size(); ++i)
        names.push_back(Events()[i].service + ":" + Events()[i].name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "attribution:LevelFail", "social:LevelFail",
                         "attribution:interstitialAds_retry_level", "social:interstitialAds_retry_level",
                         "social:fb_mobile_level_achieved", "attribution:af_level_achieved"}));
    // The last event belongs to the reloaded scene and still says 4, so a retry does not advance
    // the level.
    EXPECT_EQ(Events().back().params, (Params{{"af_level", "4"}}));
}

} // namespace
