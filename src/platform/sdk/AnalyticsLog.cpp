#include "platform/sdk/AnalyticsLog.h"

#include "platform/object/Application.h"
#include "platform/util/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace platform {

AnalyticsLog& AnalyticsLog::Current() {
    return Application::Current().Get<AnalyticsLog>();
}

std::filesystem::path AnalyticsLog::file() const {
    return Application::Current().dataDir() / "analytics.jsonl";
}

std::string AnalyticsLog::JsonLine(const AnalyticsEvent& event) {
    nlohmann::json line = {{"service", event.service}, {"name", event.name}, {"params", event.params}};
    if (event.valueToSum) line["valueToSum"] = *event.valueToSum;
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsLog::Append(AnalyticsEvent event) {
    const std::filesystem::path path = file();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << JsonLine(event) << '\n';
    out.flush();
    if (!out && !writeFailed_) {
        writeFailed_ = true;
        Log::Error("analytics: cannot append to " + path.string() + "; events are kept in memory only");
    }
    events_.push_back(std::move(event));
}

} // namespace platform
