// Stand-in for the phone's advertising network (with mediation): initialisation with a completion,
// rewarded, interstitial and adaptive bottom-banner advertisements that load with latency, show,
// and report their events. Behaviour comes from SdkSettings. One network per application.
//
// Threads: like a real SDK, the network delivers every event on a worker thread of its own. It does
// so only inside Advance(), which steps the network's clock and returns once every event due by then
// has been delivered: a frame (or a test) sees all of them, in order, and never has to sleep. Event
// handlers must still hand their work to the main loop; Advance must not be called from a handler.
// Where the build has no threads of its own (the browser) Advance delivers them itself, the same way.
//
// Viewing: without a front end the viewer behaves as the settings say (watches to the end or closes
// early; close controls are used as soon as they appear). A window front end calls
// SetInteractive(true), draws Overlay() and forwards taps with TapClose/TapBanner/TapAdvertisement.
#pragma once

#include "platform/sdk/SdkSettings.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace platform {

enum class AdFormat { None, Rewarded, Interstitial, Banner };

struct AdRect {
    float x = 0, y = 0, width = 0, height = 0; // screen pixels, origin at the top left
};

struct AdReward {
    double amount = 0;
    std::string type;
};

// Handlers of one advertisement; any may be empty. Called on the network's worker thread.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void(const AdReward&)> rewardEarned;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

// What a window draws over the game.
struct AdOverlay {
    AdFormat open = AdFormat::None; // the full-screen advertisement, or Banner: the page a banner tap opened
    std::string adUnitId;
    float countdown = 0; // seconds left: rewarded, until the reward; interstitial, until the close control
    bool closeVisible = false; // rewarded: from the start (closing early forfeits the reward)
    AdRect closeRect;
    bool rewardEarned = false; // the reward of this showing has been earned
    bool bannerVisible = false;
    AdRect bannerRect;
};

class AdNetwork {
public:
    AdNetwork(); // settings from SdkSettings::Load()
    explicit AdNetwork(AdNetworkSettings settings);
    ~AdNetwork();
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The current application's network.
    static AdNetwork& Current();

    // New settings for loads and showings from now on; the fill draws restart from its seed.
    void Configure(AdNetworkSettings settings);
    AdNetworkSettings settings() const;

    void Initialize(std::function<void()> onComplete);
    bool initialized() const;
    void SetTestDeviceIds(std::vector<std::string> ids);
    std::vector<std::string> testDeviceIds() const;
    void SetMediationConsent(const std::string& adapter, bool consent);
    bool mediationConsent(const std::string& adapter) const;
    void SetScreenSize(int width, int height);
    void SetInteractive(bool interactive);

    // Told of every event as it is delivered, on the worker thread, just before its handler:
    // the advertisement's unit and the event's name (loaded, failedToLoad, opening, failedToShow,
    // rewardEarned, closed, leavingApplication). Empty stops it.
    using DeliveryObserver = std::function<void(const std::string& adUnitId, const char* event)>;
    void SetDeliveryObserver(DeliveryObserver observer);

    // Main thread only.
    void Advance(double seconds);
    double now() const;
    std::thread::id workerThreadId() const { return worker_.get_id(); }

    AdOverlay Overlay() const;
    void TapClose();
    void TapBanner();
    void TapAdvertisement(); // on the open advertisement itself: the viewer leaves the application

private:
    friend class Advertisement;
    enum class SlotState { Idle, Loading, Loaded, Showing, Shown };
    struct Slot {
        AdFormat format;
        std::string adUnitId;
        AdEvents events;
        SlotState state = SlotState::Idle;
        bool bannerShown = false;
        bool detached = false; // its Advertisement is gone: nothing more is delivered
    };
    // `locked` runs with the mutex held (state changes, follow-up tasks), then `call` without it (a
    // handler of the game). A task of a detached slot is dropped.
    struct Task {
        double due;
        uint64_t order;
        std::shared_ptr<Slot> slot;
        std::function<void()> locked;
        std::function<void()> call;
    };
    struct Showing {
        std::shared_ptr<Slot> slot;
        AdFormat format = AdFormat::None;
        double countdownEnd = 0;
        bool closeVisible = false;
        bool rewardEarned = false;
        uint64_t id = 0;
    };

    // All with mutex_ held.
    void Schedule(double delay, std::shared_ptr<Slot> slot, std::function<void()> locked,
                  std::function<void()> call = {});
    template <class Handler, class... Values>
    void Deliver(const std::shared_ptr<Slot>& slot, const char* event, Handler AdEvents::*handler,
                 Values... values);
    void Load(const std::shared_ptr<Slot>& slot);
    void Show(const std::shared_ptr<Slot>& slot);
    void Open(const std::shared_ptr<Slot>& slot, double countdown, bool closeVisible);
    void Close(uint64_t showingId);
    void EarnReward(uint64_t showingId);
    void Detach(const std::shared_ptr<Slot>& slot);
    bool HasDueTask() const;
    AdRect BannerRect() const;

    void WorkerLoop();
    // Runs every task due by now_, in order, handlers with the mutex released; `lock` holds mutex_.
    void RunDueTasks(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    AdNetworkSettings settings_;
    std::mt19937_64 fill_;
    double now_ = 0;
    double taskTime_ = 0; // the due time of the task being run: follow-ups count from it
    bool runningTask_ = false;
    uint64_t nextOrder_ = 0;
    std::vector<Task> tasks_;
    bool pumping_ = false;
    bool stopping_ = false;
    bool initialized_ = false;
    bool interactive_ = false;
    std::vector<std::string> testDeviceIds_;
    std::map<std::string, bool> consent_;
    int screenWidth_ = 1080, screenHeight_ = 1920;
    DeliveryObserver deliveryObserver_;
    Showing showing_;
    uint64_t nextShowingId_ = 1;
    std::weak_ptr<Slot> banner_;
    std::thread worker_;
};

// One advertisement of the network, as the game holds it. Destroying it stops its events, even from
// inside one of its own handlers.
class Advertisement {
public:
    Advertisement(AdFormat format, std::string adUnitId, AdEvents events);
    ~Advertisement();
    Advertisement(const Advertisement&) = delete;
    Advertisement& operator=(const Advertisement&) = delete;

    AdFormat format() const;
    const std::string& adUnitId() const;
    void LoadAd();
    bool IsLoaded() const;
    // Full-screen formats open (or report failed to show); a banner becomes visible at the bottom
    // of the screen once loaded.
    void Show();
    void Hide(); // banner only

private:
    AdNetwork& network_;
    std::shared_ptr<AdNetwork::Slot> slot_;
};

} // namespace platform
