#include "platform/frame/Clock.h"

#include "platform/object/Application.h"

#include <chrono>

namespace platform {
namespace {

struct PinnedClock {
    std::optional<int64_t> unixMillis;
};

} // namespace

int64_t Clock::NowUnixMillis() {
    if (Application* app = Application::CurrentOrNull())
        if (const PinnedClock* pinned = app->Find<PinnedClock>(); pinned && pinned->unixMillis)
            return *pinned->unixMillis;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::round<std::chrono::milliseconds>(sinceEpoch).count();
}

void Clock::SetFixedForTests(std::optional<int64_t> unixMillis) {
    Application::Current().Get<PinnedClock>().unixMillis = unixMillis;
}

} // namespace platform
