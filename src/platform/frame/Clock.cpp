/*
 * Reads the wall clock through a per-application ClockSource that can replace the system time. A
 * fed reading goes first and is used up, then the pinned value, then the system clock. The
 * observer hears the chosen value whichever of them gave it.
 */
#include "platform/frame/Clock.h"

#include "platform/object/Application.h"

#include <chrono>
#include <deque>

namespace platform {
namespace {

struct ClockSource {
    std::optional<int64_t> pinned;
    std::deque<int64_t> fed;
    std::function<void(int64_t)> observer;
};

int64_t SystemMillis() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::round<std::chrono::milliseconds>(sinceEpoch).count();
}

} // namespace

int64_t Clock::NowUnixMillis() {
    // With no application or no source in it, the system time is returned and no observer is told.
    ClockSource* source = nullptr;
    if (Application* app = Application::CurrentOrNull()) source = app->Find<ClockSource>();
    if (!source) return SystemMillis();
    int64_t now = 0;
    if (!source->fed.empty()) {
        now = source->fed.front();
        source->fed.pop_front();
    } else {
        // Pinning does not discard fed readings: the pin shows once the queue is empty.
        now = source->pinned ? *source->pinned : SystemMillis();
    }
    if (source->observer) source->observer(now);
    return now;
}

void Clock::SetFixedForTests(std::optional<int64_t> unixMillis) {
    Application::Current().Get<ClockSource>().pinned = unixMillis;
}

void Clock::Feed(int64_t unixMillis) {
    Application::Current().Get<ClockSource>().fed.push_back(unixMillis);
}

void Clock::SetReadingObserver(std::function<void(int64_t unixMillis)> observer) {
    Application::Current().Get<ClockSource>().observer = std::move(observer);
}

} // namespace platform
