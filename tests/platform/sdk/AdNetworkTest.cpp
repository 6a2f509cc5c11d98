// ctest-labels: threads
#include "platform/sdk/AdNetwork.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Records every event of one advertisement, with the thread it came on.
struct Recorder {
    // No lock guards these fields. Handlers fill them on the network's worker thread, and the
    // tests read them between calls to the network.
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    AdReward reward;

    void Note(std::string what) {
        events.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }
    // The handlers hold a pointer to this recorder, so it must stay where it is and outlive the
    // advertisement. The tests declare the recorder first for that reason, as locals are destroyed
    // in reverse order.
    AdEvents Events() {
        AdEvents e;
        e.loaded = [this] { Note("loaded"); };
        e.failedToLoad = [this](const std::string& m) { Note("failedToLoad: " + m); };
        e.opening = [this] { Note("opening"); };
        e.failedToShow = [this](const std::string& m) { Note("failedToShow: " + m); };
        e.rewardEarned = [this](const AdReward& r) {
            reward = r;
            Note("reward");
        };
        e.closed = [this] { Note("closed"); };
        e.leavingApplication = [this] { Note("leaving"); };
        return e;
    }
};

class AdNetworkTest : public testing_support::EngineTest {
protected:
    // The durations are short multiples of the step, so the tests can land exactly on them. The
    // fill rate isn't set, so tests that need a loaded advertisement rely on its default.
    AdNetworkTest() : network(AdNetwork::Current()) {
        AdNetworkSettings s;
        s.loadLatency = 0.5;
        s.rewardedSeconds = 5;
        s.interstitialSeconds = 3;
        s.bannerOverlaySeconds = 2;
        s.rewardAmount = 10;
        s.rewardType = "coins";
        network.Configure(s);
    }
    // Starts from the current settings, so values the change doesn't touch are kept. It takes a
    // plain function pointer, which means the lambdas passed in can't capture anything.
    void Configure(void (*change)(AdNetworkSettings&)) {
        AdNetworkSettings s = network.settings();
        change(s);
        network.Configure(s);
    }
    // Steps the network's clock in frame-sized steps (an exact binary fraction, so that times add up).
    void Run(double seconds) {
        // Rounds to whole steps: 0.5 seconds become 8 steps, and 0.1 seconds become 2 steps, or
        // 0.125 seconds.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
            network.Advance(kStep);
    }
    static constexpr double kStep = 1.0 / 16;
    // Waits exactly the load latency set in the constructor; with a longer latency the
    // advertisement would come back still loading. It doesn't check the result, so the tests
    // without fill can use it too.
    std::unique_ptr<Advertisement> Loaded(AdFormat format, Recorder& recorder) {
        auto ad = std::make_unique<Advertisement>(format, "unit", recorder.Events());
        ad->LoadAd();
        Run(0.5);
        return ad;
    }

    AdNetwork& network;
};

TEST_F(AdNetworkTest, LoadCompletesAfterItsLatencyOnTheWorkerThread) {
    Recorder r;
    Advertisement ad(AdFormat::Interstitial, "unit", r.Events());
    ad.LoadAd();
    // Stops one step short, at 0.4375 seconds. The next step reaches 0.5 exactly, which is enough
    // to complete the load.
    network.Advance(0.5 - kStep);
    EXPECT_TRUE(r.events.empty());
    EXPECT_FALSE(ad.IsLoaded());
    network.Advance(kStep);
    EXPECT_EQ(r.events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(r.threads[0], network.workerThreadId());
    EXPECT_NE(r.threads[0], std::this_thread::get_id());
}

TEST_F(AdNetworkTest, NoFillFailsToLoadWithAMessage) {
    Configure([](AdNetworkSettings& s) { s.fillRate = 0; });
    Recorder r;
    auto ad = Loaded(AdFormat::Rewarded, r);
    EXPECT_EQ(r.events, std::vector<std::string>{"failedToLoad: No fill."});
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, FillsFollowTheSeed) {
    Configure([](AdNetworkSettings& s) {
        s.fillRate = 0.5;
        s.seed = 42;
    });
    // Loads twelve advertisements one after another and notes which were filled.
    auto draw = [this] {
        std::vector<bool> fills;
        for (int i = 0; i < 12; ++i) {
            Recorder r;
            auto ad = Loaded(AdFormat::Interstitial, r);
            fills.push_back(ad->IsLoaded());
        }
        return fills;
    };
    const auto first = draw();
    // The seed is 42 already, but configuring again restarts the sequence of draws.
    Configure([](AdNetworkSettings& s) { s.seed = 42; });
    EXPECT_EQ(draw(), first);
    // Both outcomes must occur among the twelve, or two equal lists would say nothing about the
    // seed.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0);
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0);
}

TEST_F(AdNetworkTest, RewardedWatchedToTheEndPaysThenCloses) {
    Recorder r;
    auto ad = Loaded(AdFormat::Rewarded, r);
    ad->Show();
    // Moves no time forward but still delivers the events that are waiting.
    network.Advance(0);
    EXPECT_EQ(r.events.back(), "opening");
    EXPECT_FALSE(ad->IsLoaded()); // shown once only
    Run(2);
    AdOverlay overlay = network.Overlay();
    EXPECT_EQ(overlay.open, AdFormat::Rewarded);
    // Two of the five seconds have passed, so three remain.
    EXPECT_NEAR(overlay.countdown, 3, 1e-3);
    EXPECT_FALSE(overlay.rewardEarned);
    Run(3);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    EXPECT_EQ(r.reward.amount, 10);
    EXPECT_EQ(r.reward.type, "coins");
    EXPECT_EQ(network.Overlay().open, AdFormat::None);
}

TEST_F(AdNetworkTest, ViewerWhoLeavesEarlyGetsNoReward) {
    Configure([](AdNetworkSettings& s) {
        s.viewerWatchesToEnd = false;
        s.viewerClosesAfter = 1;
    });
    Recorder r;
    auto ad = Loaded(AdFormat::Rewarded, r);
    ad->Show();
    // Runs well past the full five seconds, so a reward that came late would be caught.
    Run(10);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdNetworkTest, InteractiveInterstitialClosesOnlyByTheCloseControlOnceItShows) {
    // In interactive mode nobody closes the advertisement on the viewer's behalf; the taps below
    // have to do it.
    network.SetInteractive(true);
    network.SetScreenSize(1000, 2000);
    Recorder r;
    auto ad = Loaded(AdFormat::Interstitial, r);
    ad->Show();
    Run(1);
    EXPECT_FALSE(network.Overlay().closeVisible);
    // After one of three seconds the close control isn't shown yet, so this tap does nothing.
    network.TapClose();
    // Four seconds have now passed, more than the interstitial's three, and it is still open.
    Run(3);
    AdOverlay overlay = network.Overlay();
    ASSERT_EQ(overlay.open, AdFormat::Interstitial);
    EXPECT_TRUE(overlay.closeVisible);
    EXPECT_EQ(overlay.countdown, 0);
    EXPECT_GT(overlay.closeRect.x, 500); // top right
    EXPECT_LT(overlay.closeRect.y, 100);
    // A tap on the advertisement reports leaving the application but doesn't close it, so the
    // close tap is still needed.
    network.TapAdvertisement();
    network.TapClose();
    network.Advance(0);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));
}

TEST_F(AdNetworkTest, InteractiveRewardedShowsTheRewardMomentAndCanBeClosedEarly) {
    network.SetInteractive(true);
    Recorder watched, skipped;
    auto first = Loaded(AdFormat::Rewarded, watched);
    first->Show();
    Run(5);
    EXPECT_TRUE(network.Overlay().rewardEarned);
    network.TapClose();
    network.Advance(0);
    EXPECT_EQ(watched.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));

    auto second = Loaded(AdFormat::Rewarded, skipped);
    second->Show();
    // Unlike an interstitial, a rewarded advertisement accepts the close tap early. The five
    // seconds run afterwards show that the reward isn't paid later.
    Run(1);
    network.TapClose();
    Run(5);
    EXPECT_EQ(skipped.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(AdNetworkTest, ShowFailsWhenNotLoadedOrWhileAnotherIsOpen) {
    Recorder notLoaded, first, second;
    Advertisement bare(AdFormat::Interstitial, "unit", notLoaded.Events());
    bare.Show();
    auto a = Loaded(AdFormat::Interstitial, first);
    auto b = Loaded(AdFormat::Rewarded, second);
    a->Show();
    // The first one is still open, so this is refused. A refusal doesn't use up the loaded
    // advertisement.
    b->Show();
    network.Advance(0);
    EXPECT_EQ(notLoaded.events,
              std::vector<std::string>{"failedToShow: The advertisement has not loaded yet."});
    EXPECT_EQ(second.events.back(), "failedToShow: Another advertisement is already showing.");
    EXPECT_TRUE(b->IsLoaded()); // still there for a later try
}

TEST_F(AdNetworkTest, BannerShowsAtTheBottomOnceLoadedAndATapOpensItsPage) {
    network.SetScreenSize(1080, 1920);
    Recorder r;
    Advertisement banner(AdFormat::Banner, "unit", r.Events());
    // Showing before loading isn't an error for a banner: the wish is kept, and the banner appears
    // when its load completes.
    banner.Show();
    banner.LoadAd();
    EXPECT_FALSE(network.Overlay().bannerVisible);
    network.TapBanner(); // not there yet: nothing
    Run(0.5);
    AdOverlay overlay = network.Overlay();
    ASSERT_TRUE(overlay.bannerVisible);
    EXPECT_EQ(overlay.bannerRect.width, 1080);
    // The y axis points down, so top plus height equals the screen height when the banner touches
    // the bottom edge.
    EXPECT_EQ(overlay.bannerRect.y + overlay.bannerRect.height, 1920);
    EXPECT_GT(overlay.bannerRect.height, 100);

    network.TapBanner();
    network.Advance(0);
    EXPECT_EQ(network.Overlay().open, AdFormat::Banner);
    // Matches the two seconds set for the banner's page, after which it closes without a tap.
    Run(2);
    EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));
    EXPECT_TRUE(network.Overlay().bannerVisible); // a banner stays after its page closes
    banner.Hide();
    EXPECT_FALSE(network.Overlay().bannerVisible);
}

// The game's closed handler replaces the advertisement it belongs to and loads a new one.
TEST_F(AdNetworkTest, AnAdvertisementMayBeReplacedFromItsOwnHandler) {
    std::unique_ptr<Advertisement> ad;
    int loads = 0;
    // A named function object, so that the closed handler can call it again for the replacement.
    std::function<void()> create = [&] {
        AdEvents e;
        e.loaded = [&] { ++loads; };
        e.closed = [&] {
            // Destroys the advertisement whose handler is running. The handler still goes on to
            // call create, so it has to survive its owner until it returns.
            ad.reset();
            create();
        };
        ad = std::make_unique<Advertisement>(AdFormat::Interstitial, "unit", e);
        ad->LoadAd();
    };
    create();
    Run(0.5);
    ad->Show();
    // Three seconds until the interstitial closes, then half a second for its replacement to load,
    // which is the second load counted.
    Run(3.5);
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(AdNetworkTest, NoEventReachesADestroyedAdvertisement) {
    Recorder r;
    auto ad = std::make_unique<Advertisement>(AdFormat::Rewarded, "unit", r.Events());
    ad->LoadAd();
    // The load is still pending here. Running for twice its latency shows that its event is
    // dropped.
    ad.reset();
    Run(1);
    EXPECT_TRUE(r.events.empty());
}

TEST_F(AdNetworkTest, InitializeCompletesAfterItsLatency) {
    int completions = 0;
    network.Initialize([&] { ++completions; });
    EXPECT_FALSE(network.initialized());
    Run(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(network.initialized());
}

} // namespace

TEST_F(AdNetworkTest, TheDeliveryObserverSeesEachEventJustBeforeItsHandlerAndNoneOfADetachedOne) {
    std::vector<std::string> seen; // filled on the worker thread, read once Advance has returned
    Recorder r;
    // Notes how many events the recorder held at that moment. "loaded after 0" means the handler
    // hadn't run yet when the observer was called.
    network.SetDeliveryObserver([&](const std::string& unit, const char* event) {
        seen.push_back(unit + " " + event + " after " + std::to_string(r.events.size()));
    });
    auto ad = Loaded(AdFormat::Rewarded, r);
    ad->Show();
    Run(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"unit loaded after 0", "unit opening after 1",
                                              "unit rewardEarned after 2", "unit closed after 3"}));
    Recorder gone;
    auto detached = std::make_unique<Advertisement>(AdFormat::Interstitial, "gone", gone.Events());
    detached->LoadAd();
    detached.reset();
    // An empty function removes the observer, which refers to locals of this test and must not be
    // called after they are gone.
    network.SetDeliveryObserver({});
    ad->LoadAd();
    Run(1);
    EXPECT_EQ(seen.size(), 4u)
        << "neither the destroyed advertisement's event nor one after the observer left";
}
