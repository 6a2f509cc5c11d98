#include "data/G.h"
#include "data/DataCenter.h"

#include "platform/frame/Clock.h"
#include "platform/object/Application.h"
#include "platform/util/NumberFormat.h"

#include <algorithm>
#include <cmath>

DataCenter& G::dc() {
    return platform::Application::Current().Get<DataCenter>();
}

std::string G::FormatNum(int num) {
    // Divided in float arithmetic, as the shown text has always been computed.
    const float value = static_cast<float>(num);
    if (num >= 1000000001) return platform::FormatFixed(value / 1e9f, 1) + "B";
    if (num >= 1000001) return platform::FormatFixed(value / 1e6f, 1) + "M";
    if (num >= 100000) return platform::FormatFixed(value / 1e3f, 0) + "K";
    if (num >= 10000) return platform::FormatFixed(value / 1e3f, 1) + "K";
    if (num >= 1001) return platform::FormatFixed(value / 1e3f, 2) + "K";
    return std::to_string(num);
}

int64_t G::GetTimeStamp() {
    return platform::Clock::NowUnixMillis();
}

std::string G::EncodeLoginDate(int64_t unixMillis) {
    constexpr int64_t kTicksPerMilli = 10000;
    constexpr int64_t kUnixEpochTicks = 621355968000000000;            // 1970-01-01 in ticks since 0001-01-01
    constexpr int64_t kFirstMilli = -kUnixEpochTicks / kTicksPerMilli; // 0001-01-01 00:00
    constexpr int64_t kLastMilli = 253402300799999;                    // 9999-12-31 23:59:59.999
    // The encoding covers years 1 to 9999 only; a clock outside them is held at the nearest end.
    const int64_t ticks = kUnixEpochTicks + std::clamp(unixMillis, kFirstMilli, kLastMilli) * kTicksPerMilli;
    const auto encoded = static_cast<int64_t>(static_cast<uint64_t>(ticks) | (uint64_t{1} << 63));
    return std::to_string(encoded);
}
