/*
 * Passes each message to every registered LogCapture and then, if enabled, to the console. The
 * three Log functions differ only in the level they give Append. A capture registers itself when
 * constructed and leaves when destroyed, so it holds just the lines logged in between. Nothing
 * here takes a lock, and the console sink is the single-threaded kind, so logging belongs on one
 * thread.
 */
#include "platform/util/Log.h"

#include <algorithm>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace platform {
namespace {

// A local static is built on first use, so logging also works while other files' globals are being
// initialised.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

bool& ConsoleEnabled() {
    static bool enabled = true;
    return enabled;
}

spdlog::logger& Console() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l =
            std::make_shared<spdlog::logger>("throng", std::make_shared<spdlog::sinks::stdout_sink_st>());
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

} // namespace

void Append(LogLevel level, std::string_view text) {
    for (LogCapture* c : Captures())
        c->lines_.push_back({level, std::string(text)});
    // Checked after the captures are served, so they record messages even with the console off.
    if (!ConsoleEnabled()) return;
    switch (level) {
    case LogLevel::Info:
        // The text is passed as an argument, not as the format, so braces in it are printed as
        // they are.
        Console().info("{}", text);
        break;
    case LogLevel::Warning:
        Console().warn("{}", text);
        break;
    case LogLevel::Error:
        Console().error("{}", text);
        break;
    }
    Console().flush();
}

namespace Log {
void Info(std::string_view text) {
    Append(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Append(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Append(LogLevel::Error, text);
}
void SetConsoleEnabled(bool enabled) {
    ConsoleEnabled() = enabled;
}
} // namespace Log

LogCapture::LogCapture() {
    // The registry keeps the bare address, so the object must stay in place until its destructor
    // removes it.
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::erase(Captures(), this);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

// Compares whole lines and ignores the level: "ab" does not match "abc" here or in Contains, but
// does in ContainsSubstring.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

} // namespace platform
