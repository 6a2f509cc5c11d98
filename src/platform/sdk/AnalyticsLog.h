// Where the stand-ins for the attribution and social event services put what they are sent: one
// JSON line per event appended to <data folder>/analytics.jsonl, and the same events in memory for
// tests. Application lifetime.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

    void Append(AnalyticsEvent event);
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    std::filesystem::path file() const;

private:
    std::vector<AnalyticsEvent> events_;
    bool writeFailed_ = false; // reported once; the events stay in memory
};

} // namespace platform
