/*
 * Simulates an advertising network on a clock that moves only when Advance is called. Requests
 * change slot state under one mutex and queue tasks with a due time; Advance runs the due ones, on
 * a worker thread or inline, and returns when they are done. A task's `locked` part runs under the
 * mutex and changes state, while its `call` part runs with the mutex released, so a handler can
 * load or show again. Advertisement is the owner's handle on a slot: it forwards to the network
 * under the same mutex and detaches the slot when destroyed.
 */
#include "platform/sdk/AdNetwork.h"

#include "platform/frame/OwnThreads.h"
#include "platform/object/Application.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
const std::string kNoFill = "No fill.";
const std::string kNotLoaded = "The advertisement has not loaded yet.";
const std::string kAnotherShowing = "Another advertisement is already showing.";
} // namespace

void AdNetwork::Schedule(double delay, std::shared_ptr<Slot> slot, std::function<void()> locked,
                         std::function<void()> call) {
    // Inside a task, delays count from its due time, not from the clock. With the clock at 5, a
    // task due at 1 that schedules 2 later gets 3 and still runs in the same Advance, so large
    // steps give the same sequence as small ones.
    const double base = runningTask_ ? taskTime_ : now_;
    tasks_.push_back({base + delay, nextOrder_++, std::move(slot), std::move(locked), std::move(call)});
}

template <class Handler, class... Values>
void AdNetwork::Deliver(const std::shared_ptr<Slot>& slot, const char* event, Handler AdEvents::*handler,
                        Values... values) {
    // Queued even with no delay, because callers hold the mutex and handlers must run without it.
    // The observer is copied now, so replacing it affects later events only; the handler is looked
    // up when the task runs.
    Schedule(0, slot, {}, [slot, event, handler, values..., observer = deliveryObserver_] {
        if (observer) observer(slot->adUnitId, event);
        if (const auto& fn = slot->events.*handler) fn(values...);
    });
}

AdNetwork::AdNetwork() : AdNetwork(SdkSettings::Load().ads) {}

AdNetwork::AdNetwork(AdNetworkSettings settings) : settings_(std::move(settings)), fill_(settings_.seed) {
    // Started in the body, once every member the loop uses has been constructed.
    if constexpr (kOwnThreads) worker_ = std::thread([this] { WorkerLoop(); });
}

AdNetwork::~AdNetwork() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep. Tasks still queued are dropped.
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

AdNetwork& AdNetwork::Current() {
    return Application::Current().Get<AdNetwork>();
}

void AdNetwork::Configure(AdNetworkSettings settings) {
    std::lock_guard lock(mutex_);
    settings_ = std::move(settings);
    // Restarts the random sequence, so loads after this repeat for the same seed.
    fill_.seed(settings_.seed);
}

AdNetworkSettings AdNetwork::settings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void AdNetwork::Initialize(std::function<void()> onComplete) {
    std::lock_guard lock(mutex_);
    // The flag is set in the locked part, so onComplete already sees initialized() as true.
    Schedule(
        settings_.initLatency, nullptr, [this] { initialized_ = true; }, std::move(onComplete));
}

bool AdNetwork::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void AdNetwork::SetTestDeviceIds(std::vector<std::string> ids) {
    std::lock_guard lock(mutex_);
    testDeviceIds_ = std::move(ids);
}

std::vector<std::string> AdNetwork::testDeviceIds() const {
    std::lock_guard lock(mutex_);
    return testDeviceIds_;
}

void AdNetwork::SetMediationConsent(const std::string& adapter, bool consent) {
    std::lock_guard lock(mutex_);
    consent_[adapter] = consent;
}

bool AdNetwork::mediationConsent(const std::string& adapter) const {
    std::lock_guard lock(mutex_);
    const auto it = consent_.find(adapter);
    // An adapter that was never set counts as not consenting.
    return it != consent_.end() && it->second;
}

void AdNetwork::SetScreenSize(int width, int height) {
    std::lock_guard lock(mutex_);
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

void AdNetwork::SetDeliveryObserver(DeliveryObserver observer) {
    std::lock_guard lock(mutex_);
    deliveryObserver_ = std::move(observer);
}

void AdNetwork::SetInteractive(bool interactive) {
    std::lock_guard lock(mutex_);
    interactive_ = interactive;
}

void AdNetwork::Advance(double seconds) {
    std::unique_lock lock(mutex_);
    // A negative step counts as zero; the clock never runs backwards.
    now_ += std::max(0.0, seconds);
    if (!HasDueTask()) return;
    // Without a worker the same tasks run here, in the same order, within the same frame.
    if constexpr (!kOwnThreads) return RunDueTasks(lock);
    // Handshake with the worker: set here, cleared by it after the last due task. The wait below
    // releases the mutex, which the worker needs to run anything.
    pumping_ = true;
    wake_.notify_all();
    drained_.wait(lock, [this] { return !pumping_; });
}

double AdNetwork::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

AdOverlay AdNetwork::Overlay() const {
    std::lock_guard lock(mutex_);
    AdOverlay overlay;
    if (showing_.slot) {
        overlay.open = showing_.format;
        overlay.adUnitId = showing_.slot->adUnitId;
        // An end at 30 with the clock at 12.5 shows 17.5; past the end it stays at 0.
        overlay.countdown = static_cast<float>(std::max(0.0, showing_.countdownEnd - now_));
        overlay.closeVisible = showing_.closeVisible;
        overlay.rewardEarned = showing_.rewardEarned;
        // A square at the top right, as the networks draw it.
        const float side = 0.09f * static_cast<float>(screenWidth_);
        const float margin = 0.03f * static_cast<float>(screenWidth_);
        // On a screen 1000 wide the side is 90 and the margin 30, so the square starts at x = 880.
        overlay.closeRect = {static_cast<float>(screenWidth_) - margin - side, margin, side, side};
    }
    const auto banner = banner_.lock();
    // A banner that is loading again is not Loaded, so it disappears until the new load succeeds.
    overlay.bannerVisible =
        banner && !banner->detached && banner->bannerShown && banner->state == SlotState::Loaded;
    if (overlay.bannerVisible) overlay.bannerRect = BannerRect();
    return overlay;
}

AdRect AdNetwork::BannerRect() const {
    // An anchored adaptive banner: the full width at the 320 x 50 ratio, at most 15% of the height.
    const float width = static_cast<float>(screenWidth_);
    // 1080 x 1920 gives 169 (168.75 rounded), under the cap of 288; 1920 x 1080 would give 300 and
    // is capped at 162.
    const float height =
        std::min(std::round(width * 50.0f / 320.0f), 0.15f * static_cast<float>(screenHeight_));
    return {0, static_cast<float>(screenHeight_) - height, width, height};
}

void AdNetwork::TapClose() {
    std::lock_guard lock(mutex_);
    if (showing_.slot && showing_.closeVisible) Close(showing_.id);
}

void AdNetwork::TapBanner() {
    std::lock_guard lock(mutex_);
    const auto banner = banner_.lock();
    if (!banner || banner->detached || !banner->bannerShown || banner->state != SlotState::Loaded) return;
    if (showing_.slot) return;
    // The opened banner occupies `showing_`, so full-screen advertisements fail to show until it
    // closes.
    Open(banner, settings_.bannerOverlaySeconds, true);
    Deliver(banner, "leavingApplication", &AdEvents::leavingApplication);
    // With nobody to tap, the overlay closes itself; in interactive mode it waits for TapClose.
    if (!interactive_) {
        const uint64_t id = showing_.id;
        Schedule(settings_.bannerOverlaySeconds, nullptr, [this, id] { Close(id); });
    }
}

void AdNetwork::TapAdvertisement() {
    std::lock_guard lock(mutex_);
    if (showing_.slot && showing_.format != AdFormat::Banner)
        Deliver(showing_.slot, "leavingApplication", &AdEvents::leavingApplication);
}

void AdNetwork::Load(const std::shared_ptr<Slot>& slot) {
    // A loaded slot may load again, and loses its loaded state meanwhile.
    if (slot->state == SlotState::Loading || slot->state == SlotState::Showing) return;
    slot->state = SlotState::Loading;
    // Drawn at the request, not on completion, so the order of Load calls alone decides which ones
    // fill. The draw is below 1 and at least 0: a rate of 0 never fills.
    const bool filled = std::uniform_real_distribution<double>(0, 1)(fill_) < settings_.fillRate;
    Schedule(settings_.loadLatency, slot, [this, slot, filled] {
        slot->state = filled ? SlotState::Loaded : SlotState::Idle;
        if (filled)
            Deliver(slot, "loaded", &AdEvents::loaded);
        else
            Deliver(slot, "failedToLoad", &AdEvents::failedToLoad, kNoFill);
    });
}

void AdNetwork::Show(const std::shared_ptr<Slot>& slot) {
    // A banner has no opening or timer. It is only marked, and appears once loaded, whichever
    // comes first; a later banner takes the place of an earlier one.
    if (slot->format == AdFormat::Banner) {
        slot->bannerShown = true;
        banner_ = slot;
        return;
    }
    if (slot->state != SlotState::Loaded)
        return Deliver(slot, "failedToShow", &AdEvents::failedToShow, kNotLoaded);
    if (showing_.slot) return Deliver(slot, "failedToShow", &AdEvents::failedToShow, kAnotherShowing);
    const bool rewarded = slot->format == AdFormat::Rewarded;
    Open(slot, rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds, rewarded);
    // The timers below keep this id, so one left over from a closed advertisement does nothing to
    // the next.
    const uint64_t id = showing_.id;
    if (!rewarded) {
        Schedule(settings_.interstitialSeconds, nullptr, [this, id] {
            if (showing_.id != id) return;
            showing_.closeVisible = true;
            if (!interactive_) Close(id);
        });
    } else if (interactive_ || settings_.viewerWatchesToEnd) {
        // The reward must come first, since Close empties `showing_` and EarnReward would then
        // find nothing. Both events are due at the same time, and queue order delivers the reward
        // before the closing.
        Schedule(settings_.rewardedSeconds, nullptr, [this, id] {
            EarnReward(id);
            if (!interactive_) Close(id);
        });
    } else {
        // No reward is scheduled on this path, however late the viewer closes.
        Schedule(settings_.viewerClosesAfter, nullptr, [this, id] { Close(id); });
    }
}

void AdNetwork::Open(const std::shared_ptr<Slot>& slot, double countdown, bool closeVisible) {
    // A banner stays Loaded, which keeps it visible while its overlay is open.
    if (slot->format != AdFormat::Banner) slot->state = SlotState::Showing;
    // The same base as in Schedule, so the countdown reaches zero exactly when the timer is due.
    const double base = runningTask_ ? taskTime_ : now_;
    showing_ = {slot, slot->format, base + countdown, closeVisible, false, nextShowingId_++};
    Deliver(slot, "opening", &AdEvents::opening);
}

void AdNetwork::EarnReward(uint64_t showingId) {
    // Ignores a stale timer, a closed advertisement and a second reward for the same showing.
    if (showing_.id != showingId || !showing_.slot || showing_.rewardEarned) return;
    showing_.rewardEarned = true;
    Deliver(showing_.slot, "rewardEarned", &AdEvents::rewardEarned,
            AdReward{settings_.rewardAmount, settings_.rewardType});
}

void AdNetwork::Close(uint64_t showingId) {
    if (showing_.id != showingId || !showing_.slot) return;
    // Taken out before the reset below, because the closing event still needs the slot.
    const auto slot = std::move(showing_.slot);
    // Shown is not Loaded: the slot needs a new load before it can show again.
    if (slot->state == SlotState::Showing) slot->state = SlotState::Shown;
    showing_ = {};
    Deliver(slot, "closed", &AdEvents::closed);
}

// A showing advertisement vanishes at once without a closing event, and another may show. Queued
// tasks of the slot are skipped when their turn comes.
void AdNetwork::Detach(const std::shared_ptr<Slot>& slot) {
    slot->detached = true;
    if (showing_.slot == slot) showing_ = {};
}

bool AdNetwork::HasDueTask() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [this](const Task& t) { return t.due <= now_; });
}

void AdNetwork::WorkerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // The condition also covers a request made before the worker began to wait, and false
        // wakeups.
        wake_.wait(lock, [this] { return stopping_ || pumping_; });
        if (stopping_) return;
        RunDueTasks(lock);
        pumping_ = false;
        drained_.notify_all();
    }
}

void AdNetwork::RunDueTasks(std::unique_lock<std::mutex>& lock) {
    // Tested again after each task, because a task may queue others that are already due.
    while (!stopping_ && HasDueTask()) {
        // Earliest due time first; equal times run in the order they were queued.
        auto next = std::min_element(tasks_.begin(), tasks_.end(), [this](const Task& a, const Task& b) {
            const bool aDue = a.due <= now_, bDue = b.due <= now_;
            if (aDue != bDue) return aDue;
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        // Moved out and erased before it runs, since running it can add to `tasks_` and invalidate
        // the iterator.
        Task task = std::move(*next);
        tasks_.erase(next);
        if (task.slot && task.slot->detached) continue;
        runningTask_ = true;
        taskTime_ = task.due;
        if (task.locked) task.locked();
        if (task.call) {
            lock.unlock();
            task.call();
            lock.lock();
        }
        runningTask_ = false;
    }
}

Advertisement::Advertisement(AdFormat format, std::string adUnitId, AdEvents events)
    : network_(AdNetwork::Current()), slot_(std::make_shared<AdNetwork::Slot>()) {
    // No lock is needed yet: the network first sees the slot in Load or Show.
    slot_->format = format;
    slot_->adUnitId = std::move(adUnitId);
    slot_->events = std::move(events);
}

Advertisement::~Advertisement() {
    // The network must outlive its advertisements, whose destructors lock its mutex.
    std::lock_guard lock(network_.mutex_);
    network_.Detach(slot_);
}

AdFormat Advertisement::format() const {
    // Read without the lock, as is the unit id, because neither changes after construction.
    return slot_->format;
}

const std::string& Advertisement::adUnitId() const {
    return slot_->adUnitId;
}

void Advertisement::LoadAd() {
    std::lock_guard lock(network_.mutex_);
    network_.Load(slot_);
}

bool Advertisement::IsLoaded() const {
    std::lock_guard lock(network_.mutex_);
    return slot_->state == AdNetwork::SlotState::Loaded;
}

void Advertisement::Show() {
    std::lock_guard lock(network_.mutex_);
    network_.Show(slot_);
}

void Advertisement::Hide() {
    std::lock_guard lock(network_.mutex_);
    // The slot stays loaded, so a later Show brings the banner back without a new load.
    slot_->bannerShown = false;
}

} // namespace platform
