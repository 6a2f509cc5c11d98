// Wall-clock time as the game reads it: login stamps, offline earnings, time stamps. Tests pin "now"
// per application, so a pinned clock ends with the Application that holds it.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

class Clock {
public:
    Clock() = delete;

    // Milliseconds since 1970-01-01 00:00 UTC: the pinned value of the current application when one
    // is set, the system clock otherwise.
    static int64_t NowUnixMillis();

    // Pins "now" for the current application; nullopt hands it back to the system clock.
    static void SetFixedForTests(std::optional<int64_t> unixMillis);
};

} // namespace platform
