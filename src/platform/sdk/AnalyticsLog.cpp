/*
 * Records events sent by other services in a file and in memory. Append rotates a full file,
 * writes the event as one JSON line, then keeps the event in a bounded queue, whether or not the
 * write worked.
 */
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
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw. Newlines
    // inside values are escaped, so an event stays on one line.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsLog::RotateIfFull(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size < kRotateBytes) return;
    auto numbered = [&path](int n) { return std::filesystem::path(path.string() + "." + std::to_string(n)); };
    // Oldest first, so no rename lands on a file still needed: .3 goes, .2 becomes .3, .1 becomes
    // .2, then the live file becomes .1.
    std::filesystem::remove(numbered(kRotatedFiles), ec);
    for (int n = kRotatedFiles - 1; n >= 1; --n)
        std::filesystem::rename(numbered(n), numbered(n + 1), ec);
    std::filesystem::rename(path, numbered(1), ec);
    // Only the last rename is checked; a missing older file is normal.
    if (ec) Log::Error("analytics: cannot rotate " + path.string() + ": " + ec.message());
}

void AnalyticsLog::Append(AnalyticsEvent event) {
    const std::filesystem::path path = file();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    RotateIfFull(path);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << JsonLine(event) << '\n';
    // Flushing brings a buffered write error out before the stream is tested.
    out.flush();
    if (!out && !writeFailed_) {
        writeFailed_ = true;
        Log::Error("analytics: cannot append to " + path.string() + "; events are kept in memory only");
    }
    events_.push_back(std::move(event));
    if (events_.size() > kKeptEvents) events_.pop_front();
}

} // namespace platform
