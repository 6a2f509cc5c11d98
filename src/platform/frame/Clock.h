// Wall-clock time as the game reads it: login stamps, offline earnings, time stamps. Tests pin "now"
// per application, so a pinned clock ends with the Application that holds it. A recorder watches
// every reading; a replay feeds recorded readings back in their order. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

class Clock {
public:
    Clock() = delete;

    // Milliseconds since 1970-01-01 00:00 UTC: the next fed reading of the current application when
    // one waits, else its pinned value when one is set, else the system clock's.
    static int64_t NowUnixMillis();

    // Pins "now" for the current application; nullopt hands it back to the system clock.
    static void SetFixedForTests(std::optional<int64_t> unixMillis);

    // Queues a reading for the current application: the next NowUnixMillis returns it, once.
    static void Feed(int64_t unixMillis);
    // Told every reading NowUnixMillis returns in the current application; empty stops it.
    static void SetReadingObserver(std::function<void(int64_t unixMillis)> observer);
};

} // namespace platform
