// The last moment the player was in the game ("offline_timestamp", whole seconds since 1970-01-01
// UTC), from which offline earnings are counted. Kept in 64 bits: an older build stored it in 32,
// which wraps on 19 January 2038 (2040-01-01 was stored as -2085978495); such a stamp still reads.
// The stamp never moves backwards, so a clock set back and forward again pays nothing.
#pragma once

#include <cstdint>
#include <optional>

class OfflineStamp {
public:
    OfflineStamp() = delete;

    // The clock in whole seconds since 1970-01-01 UTC.
    static int64_t NowSeconds();
    // Seconds since the stamp; nothing when there is none, when it is ahead of the clock (set back),
    // or when it cannot be a time (logged and kept aside, like every rejected stored value).
    static std::optional<int64_t> SecondsAway(int64_t now);
    // Stamps `now`, unless the stamp is already later (the clock was set back); the stamp now held.
    static int64_t Stamp(int64_t now);
    // Stamps `now` without reading the store: for a caller that holds the stamp and knows it is earlier.
    static void Write(int64_t now);

private:
    // The stored stamp read as a time, or nothing (rejected ones are logged, kept aside and removed).
    static std::optional<int64_t> Read(int64_t now);
};
