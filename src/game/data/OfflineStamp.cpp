/*
 * Keeps a time in whole seconds in the preferences and tells how long ago it was. SecondsAway and
 * Stamp both go through Read, which hands out plausible stamps only and rejects other values from
 * the store; Stamp writes only when no accepted stamp is at or after now.
 */
#include "data/OfflineStamp.h"

#include "data/G.h"
#include "data/StoredValues.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Clock.h"

using platform::PlayerPrefs;
using platform::StoredValue;

namespace {
constexpr int64_t kNever = -1;
// A time of 2147483648 seconds held in 32 bits reads as -2147483648; adding 2^32 restores it.
constexpr int64_t kWrap = int64_t{1} << 32;
// Further ahead than a clock is ever set back: the stamp is not a time.
constexpr int64_t kMostSecondsAhead = 366 * 24 * 3600;
} // namespace

// Integer division cuts towards zero, so a negative time is negated and rounded up first: -1500 ms
// gives -((1500 + 999) / 1000) = -2, not -1.
int64_t OfflineStamp::NowSeconds() {
    const int64_t millis = platform::Clock::NowUnixMillis();
    // Whole seconds, rounded down also before 1970.
    return millis >= 0 ? millis / 1000 : -((-millis + 999) / 1000);
}

std::optional<int64_t> OfflineStamp::Read(int64_t now) {
    const std::optional<StoredValue> stored = PlayerPrefs::GetStored(G::OFFLINE_TIMESTAMP);
    if (!stored) return std::nullopt;
    if (stored->type != StoredValue::Type::Integer) {
        StoredValues::Reject(G::OFFLINE_TIMESTAMP, *stored, "expected whole seconds since 1970");
        return std::nullopt;
    }
    int64_t stamp = stored->integer;
    // Tested before the unwrapping below, which could otherwise take -1 for a wrapped time once
    // now is late enough.
    if (stamp == kNever) return std::nullopt;
    // An older build's 32-bit stamp past 2038, wrapped round to a negative number.
    if (stamp < 0 && stamp >= INT32_MIN && stamp + kWrap <= now + kMostSecondsAhead) stamp += kWrap;
    if (stamp < 0 || stamp > now + kMostSecondsAhead) {
        StoredValues::Reject(G::OFFLINE_TIMESTAMP, *stored, "not a time of this clock");
        return std::nullopt;
    }
    return stamp;
}

std::optional<int64_t> OfflineStamp::SecondsAway(int64_t now) {
    const std::optional<int64_t> stamp = Read(now);
    // Read lets a stamp be up to 366 days ahead; such a stamp gives no duration instead of a
    // negative one.
    if (!stamp || *stamp > now) return std::nullopt;
    return now - *stamp;
}

int64_t OfflineStamp::Stamp(int64_t now) {
    const std::optional<int64_t> stamp = Read(now);
    // After the clock is set back the later stamp stays: with 500 stored and now at 400, 500 is
    // returned and nothing is written.
    if (stamp && *stamp >= now) return *stamp;
    Write(now);
    return now;
}

void OfflineStamp::Write(int64_t now) {
    PlayerPrefs::SetInt64(G::OFFLINE_TIMESTAMP, now);
}
