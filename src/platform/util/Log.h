// Plain-line logging (info, warning, error) over spdlog, plus a capture sink so that tests can
// assert on exact lines. One process-wide logger; captures nest and each sees every line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Silences the console (tests keep capturing).
void SetConsoleEnabled(bool enabled);
} // namespace Log

// Records every line written while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;          // a line equal to text
    bool ContainsSubstring(std::string_view text) const; // a line containing text
    int Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    friend void Append(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
};

} // namespace platform
