// Where the stand-ins for the attribution and social event services put what they are sent: one
// JSON line per event appended to <data folder>/analytics.jsonl, and the latest events in memory for
// tests. Both are bounded for long sessions: memory keeps the last kKeptEvents, and the file is
// rotated at kRotateBytes to analytics.jsonl.1 (the older ones to .2 and .3; the oldest is dropped).
// Application lifetime.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace platform {

struct AnalyticsEvent {
    std::string service; // "attribution" or "social"
    std::string name;
    std::map<std::string, std::string> params;
    std::optional<double> valueToSum; // social events only

    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsLog {
public:
    static AnalyticsLog& Current();

    // {"service":…,"name":…,"params":{…}} plus "valueToSum" when there is one; keys sorted.
    static std::string JsonLine(const AnalyticsEvent& event);

    static constexpr size_t kKeptEvents = 256;
    static constexpr std::uintmax_t kRotateBytes = 1 << 20;
    static constexpr int kRotatedFiles = 3;

    void Append(AnalyticsEvent event);
    // The latest events, oldest first.
    const std::deque<AnalyticsEvent>& events() const { return events_; }
    std::filesystem::path file() const;

private:
    void RotateIfFull(const std::filesystem::path& path);

    std::deque<AnalyticsEvent> events_;
    bool writeFailed_ = false; // reported once; the events stay in memory
};

} // namespace platform
