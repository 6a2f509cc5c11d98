// ctest-labels: threads
#include "services/AdsManager.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "game/services/ServicesFixture.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "services/SDKManager.h"
#include "services/ServiceToast.h"
#include "support/CaseName.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

using namespace platform;

namespace {

// Starts the game against a simulated advertising network and follows advertisements from loading
// through showing to closing. Follow-up actions wait in the shared queue
// AdsManager::successCallback until an interstitial closes or a reward arrives, and the time scale
// is 0 while an advertisement is open. Changes to settings must come before StartUp, which hands
// them to the network, while the manager's pacing fields are changed after it, once the manager
// exists.
class AdsManagerTest : public testing_support::ServicesTest {};

TEST_F(AdsManagerTest, StartUpLoadsAllThreeAndTheManagerSurvivesSceneLoads) {
    StartUp();
    AdsManager& first = ads();
    EXPECT_EQ(first.gameObject()->scene(), &engine.persistentScene());
    ASSERT_TRUE(first.rewardedAd && first.interstitial && first.bannerView);
    EXPECT_TRUE(first.rewardedAd->IsLoaded());
    EXPECT_TRUE(first.interstitial->IsLoaded());
    EXPECT_EQ(first.rewardedAd->adUnitId(), "throng-rewarded-test");
    EXPECT_EQ(network().testDeviceIds(), std::vector<std::string>{"throng-test-device"});
    EXPECT_TRUE(network().mediationConsent("mediation-partner"));
    // From the configuration.
    EXPECT_EQ(first.aimInterstitialAdTime, 60);
    EXPECT_EQ(first.InterstitialLevel, 3);
    EXPECT_TRUE(log.Contains("HandleRewardedAdLoaded event received"));
    EXPECT_EQ(log.Count("HandleAdLoaded event received"), 2); // the interstitial and the banner

    // The play scene is replaced here; the same address afterwards shows that the manager was
    // neither destroyed nor created anew.
    ReloadPlayScene();
    EXPECT_EQ(&ads(), &first);
}

// One row of the pacing table: the stored level, the required seconds of play, the seconds
// actually played and whether a continue then shows an interstitial. With the threshold at 3 the
// level must be above it, so level 3 is refused after 40 s while level 4 passes after 31 s of a
// required 30.
struct PacingCase {
    const char* name;
    int storedLevel;
    float aim;
    float secondsPlayed;
    bool shows;
};

class AdsPacingTest : public testing_support::ServicesTest, public testing::WithParamInterface<PacingCase> {};

TEST_P(AdsPacingTest, AContinueShowsAnInterstitialOnlyWhenDue) {
    const PacingCase& c = GetParam();
    PlayerPrefs::SetInt(G::LEVEL, c.storedLevel);
    StartUp();
    ads().InterstitialLevel = 3;
    ads().aimInterstitialAdTime = c.aim;
    // StartUp has already run for a second; if that counted, the 29 s case could reach its 30 s
    // and show.
    ads().InterstitialAdTime = 0;
    RunSeconds(c.secondsPlayed);
    EXPECT_EQ(ads().ShowInterstitialAd(true), c.shows);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsPacingTest,
                         testing::Values(PacingCase{"Level1Never", 1, 30, 40, false},
                                         PacingCase{"Level3Never", 3, 30, 40, false},
                                         PacingCase{"Level4Before30s", 4, 30, 29, false},
                                         PacingCase{"Level4After30s", 4, 30, 31, true},
                                         PacingCase{"ZeroDurationAtOnce", 4, 0, 0, true},
                                         PacingCase{"ZeroDurationAtTheThresholdNever", 3, 0, 40, false},
                                         PacingCase{"ZeroDurationBelowTheThresholdNever", 1, 0, 0, false}),
                         testing_support::CaseName{});

TEST_F(AdsManagerTest, EachInterstitialRestartsThePacingClock) {
    PlayerPrefs::SetInt(G::LEVEL, 4);
    StartUp();
    ads().InterstitialLevel = 3;
    ads().aimInterstitialAdTime = 30;
    RunSeconds(31);
    ASSERT_TRUE(ads().ShowInterstitialAd(true));
    // Of these 4 s only the last one is play, so the pacing clock stands at about 1 s.
    RunSeconds(4); // closed after 3 s (the clock stands still meanwhile), reloaded 0.5 s later
    ASSERT_TRUE(ads().interstitial->IsLoaded());
    // An interstitial is loaded by now, so this refusal comes from the pacing and not from a lack
    // of advertisements.
    EXPECT_FALSE(ads().ShowInterstitialAd(true));
    RunSeconds(27);
    EXPECT_FALSE(ads().ShowInterstitialAd(true)) << "28 s of play since the last one";
    // 28 + 3 = 31 s, past the required 30. The two refused calls did not restart the clock, or
    // only 3 s would have counted.
    RunSeconds(3);
    EXPECT_TRUE(ads().ShowInterstitialAd(true));
}

TEST_F(AdsManagerTest, ZeroDurationShowsAtEveryContinueOnceReloaded) {
    PlayerPrefs::SetInt(G::LEVEL, 4);
    StartUp();
    // The threshold keeps its configured value of 3, which the stored level 4 exceeds.
    ads().aimInterstitialAdTime = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ads().ShowInterstitialAd(true)) << "continue " << i;
        EXPECT_FALSE(ads().ShowInterstitialAd(true)) << "shown: nothing loaded until it closes";
        // Covers the 3 s on screen and the 0.5 s of loading, with half a second to spare for the
        // next round.
        RunSeconds(4);
    }
}

TEST_F(AdsManagerTest, QueuedContinuationsRunInOrderOnTheMainThreadWhenTheInterstitialCloses) {
    StartUp();
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    // Passing false goes past the pacing: barely a second has been played against the configured
    // 60, yet the interstitial shows.
    ASSERT_TRUE(ads().ShowInterstitialAd(false));
    AdsManager::successCallback().push_back([&] {
        ran.push_back(1);
        threads.push_back(std::this_thread::get_id());
    });
    AdsManager::successCallback().push_back([&] { ran.push_back(2); });
    // Three frames are about 0.05 s, enough for the interstitial to open but far from its closing
    // after 3 s, so the queue must still be untouched.
    engine.RunFrames(3);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(network().Overlay().open, AdFormat::Interstitial);
    EXPECT_TRUE(ran.empty());
    RunSeconds(3);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_TRUE(AdsManager::successCallback().empty());
    // The continuations have already run; one more frame is allowed before the time scale has to
    // be back at 1.
    engine.RunFrames(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(log.Contains("HandleAdOpened event received"));
    EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
}

TEST_F(AdsManagerTest, TheRewardIsGrantedOnceOnTheMainThreadWhenTheRewardEventArrives) {
    StartUp();
    int grants = 0;
    std::thread::id grantThread;
    // Assigning the whole queue, instead of appending, makes this the single waiting action.
    AdsManager::successCallback() = {[&] {
        ++grants;
        grantThread = std::this_thread::get_id();
    }};
    ASSERT_TRUE(ads().ShowSpecialHeartReward());
    // A rewarded advertisement lasts 5 s here: at 4 s nothing may be granted, and at 5.5 s exactly
    // one grant must have come.
    RunSeconds(4);
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(Time::timeScale(), 0);
    RunSeconds(1.5f);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(grantThread, std::this_thread::get_id());
    // The network has a worker thread of its own, so the check on grantThread shows a real
    // hand-over to the main thread.
    EXPECT_NE(network().workerThreadId(), std::this_thread::get_id());
    EXPECT_TRUE(log.Contains("HandleRewardedAdRewarded event received for 1 coins"));
    EXPECT_TRUE(log.Contains("HandleRewardedAdClosed event received"));
    // Leaves time for the 0.5 s load of the next advertisement, and would reveal a second grant
    // coming after the close.
    RunSeconds(1);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(ads().rewardedAd->IsLoaded()) << "a new one loads after the close";
}

TEST_F(AdsManagerTest, ARewardedClosedBeforeItsRewardLeavesTheActionWaiting) {
    settings.viewerWatchesToEnd = false;
    StartUp();
    int grants = 0;
    AdsManager::successCallback() = {[&] { ++grants; }};
    ASSERT_TRUE(ads().ShowSpecialHeartReward());
    // Well past the 5 s of a full showing, so a reward that was merely late would have arrived.
    RunSeconds(7);
    EXPECT_EQ(grants, 0);
    // The action is neither run nor dropped; it stays in the queue although the game itself goes
    // on.
    EXPECT_EQ(AdsManager::successCallback().size(), 1u);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(AdsManagerTest, ARewardedRequestWithNothingLoadedShowsTheToastNextFrame) {
    // No request is ever filled at this rate, so StartUp ends with nothing loaded.
    settings.fillRate = 0;
    std::vector<std::pair<std::string, float>> toasts;
    StartUp();
    ServiceToast::SetHandler(
        [&](const std::string& text, float seconds) { toasts.emplace_back(text, seconds); });
    EXPECT_TRUE(log.Contains("HandleRewardedAdFailedToLoad event received with message: No fill."));
    EXPECT_FALSE(ads().ShowSpecialHeartReward());
    // The toast is not raised inside the call itself, which is why frames have to run before it is
    // looked for.
    EXPECT_TRUE(toasts.empty());
    engine.RunFrames(2);
    EXPECT_EQ(toasts, (std::vector<std::pair<std::string, float>>{{"No ADs. Try again later.", 1.0f}}));
    EXPECT_FALSE(ads().isPlayFail);
}

TEST_F(AdsManagerTest, TappingTheBannerPausesTheGameUntilItsPageClosesAndReportsTheTap) {
    PlayerPrefs::SetInt(G::LEVEL, 5);
    StartUp();
    EXPECT_FALSE(network().Overlay().bannerVisible) << "the first scene asked before the banner existed";
    ReloadPlayScene();
    ASSERT_TRUE(network().Overlay().bannerVisible);
    network().TapBanner();
    engine.RunFrames(2);
    EXPECT_EQ(Time::timeScale(), 0);
    // StartUp and the reload record events of their own, so only the last two are compared:
    // attribution first, then social, each with the stored level as text.
    const std::vector<AnalyticsEvent> tail(Events().end() - 2, Events().end());
    EXPECT_EQ(tail,
              (std::vector<AnalyticsEvent>{{"attribution", "bannerAds", {{"af_level", "5"}}, std::nullopt},
                                           {"social", "bannerAds", {{"fb_level", "5"}}, std::nullopt}}));
    EXPECT_TRUE(log.Contains("HandleAdLeavingApplication event received"));
    // The page opened by the tap stays for 2 s; the extra 0.1 s lets the game resume.
    RunSeconds(2.1f);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(network().Overlay().bannerVisible);
}

// How a scenario makes the first continue show an interstitial: its own configuration (no pacing)
// and its own network settings (short advertisements), as files in its folder.
TEST_F(AdsManagerTest, AScenarioCanMakeTheFirstContinueShowAShortInterstitial) {
    std::ifstream in(std::string(THRONG_ASSETS_DIR) + "/game_data.json");
    nlohmann::json gameData = nlohmann::json::parse(in, nullptr, true, true);
    gameData["adsConfig"]["nextLevelSafeDuration"] = 0;
    gameData["adsConfig"]["interstitialLevel"] = 0;
    engine.app().OverrideResource("game_data", dataDir.Write("scenario/game_data.json", gameData.dump()));
    engine.app().AddAssetOverlay(dataDir.path() / "scenario");
    dataDir.Write("scenario/Settings/sdk.json", R"({"ads": {"loadLatency": 0, "interstitialSeconds": 0.5}})");
    // The fixture's constructor has already loaded the original data, so it is loaded again now
    // that the override is in place.
    G::dc().Load();
    // The scene is loaded directly because StartUp would configure the network with the fixture's
    // settings, where an interstitial takes 3 s and not 0.5 s.
    SceneManager::LoadScene("Prepare");
    engine.RunFrames(10);
    ASSERT_TRUE(ads().ShowInterstitialAd(true));
    // Queued while the interstitial is open; the stored level 2 below shows that NextLevel ran
    // after the close.
    AdsManager::successCallback().push_back([this] { manager().NextLevel(); });
    RunSeconds(0.6f);
    EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
    EXPECT_EQ(PlayerPrefs::GetInt(G::LEVEL, 0), 2);
}

TEST_F(AdsManagerTest, AResizedScreenLaysTheBannerOutAgainAcrossItsWidth) {
    StartUp();
    // Asked for explicitly, since the first scene's own request comes before the banner exists.
    ads().ShowBanner();
    for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}}) {
        Input::state().screenWidth = w;
        Input::state().screenHeight = h;
        engine.RunFrames(2);
        const AdOverlay overlay = network().Overlay();
        ASSERT_TRUE(overlay.bannerVisible);
        EXPECT_EQ(overlay.bannerRect.x, 0) << w << "x" << h;
        EXPECT_EQ(overlay.bannerRect.width, w);
        // The rectangle is measured from the top of the screen, so its lower edge equals the
        // screen height.
        EXPECT_EQ(overlay.bannerRect.y + overlay.bannerRect.height, h) << "at the bottom";
    }
}

TEST_F(AdsManagerTest, WithoutAnAdsManagerObjectStartUpLogsAnError) {
    // StartUp is left out on purpose: without the "Prepare" scene there is no manager object to
    // find.
    SDKManager::InitAdMobSDK();
    EXPECT_TRUE(log.Contains("AdsManager is NULL!!"));
    EXPECT_EQ(SDKManager::Ads(), nullptr);
}

} // namespace
