/*
 * Reads and checks JSON settings one value at a time. Parse produces the root, Section takes an
 * object out of it, and Number, Bool and Text read single values from that object. Each returns
 * false on a fault and leaves a message in error_, so callers can join the calls with && and read
 * error() once. Success does not clear an earlier message, so the return value is what counts.
 */
#include "platform/sdk/SettingsJson.h"

#include "platform/scene/FieldTraits.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// 1 rather than 1.0.
std::string Plain(double value) {
    // The size limit keeps the cast within long long. 3600.0 prints as 3600, while 0.5 takes the
    // JSON form.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return nlohmann::json(value).dump();
}
} // namespace

bool SettingsJson::Parse(std::string_view text, nlohmann::json& root) {
    try {
        // The flags ask for exceptions, caught below, and for comments to be skipped.
        root = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text it read; the position is enough.
        const size_t at = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        const std::string_view read = text.substr(0, at);
        const size_t line = 1 + std::count(read.begin(), read.end(), '\n');
        const size_t lineStart = read.rfind('\n') == std::string_view::npos ? 0 : read.rfind('\n') + 1;
        error_ = source_ + ": broken JSON at line " + std::to_string(line) + ", column " +
                 std::to_string(at - lineStart + 1);
        return false;
    } catch (const nlohmann::json::exception&) {
        // The only other error the parser raises: a number beyond a double (1e400).
        error_ = source_ + ": broken JSON: a number too large for a double";
        return false;
    }
    if (!root.is_object()) return Fail("", "", "expected an object at the top level");
    return true;
}

bool SettingsJson::Section(const nlohmann::json& parent, std::string_view key,
                           std::initializer_list<std::string_view> known, nlohmann::json& out) {
    const auto it = parent.find(key);
    if (it == parent.end()) {
        // An empty object lets the value readers run as usual, find nothing and keep the defaults.
        out = nlohmann::json::object();
        return true;
    }
    if (!it->is_object()) return Fail("", key, "expected an object, found " + DescribeJson(*it));
    out = *it;
    return OnlyKnownKeys(out, key, known);
}

bool SettingsJson::OnlyKnownKeys(const nlohmann::json& object, std::string_view path,
                                 std::initializer_list<std::string_view> known) {
    const std::string unknown = UnknownFieldMessage(object, known);
    if (unknown.empty()) return true;
    error_ = source_ + (path.empty() ? "" : ": " + std::string(path)) + ": " + unknown;
    return false;
}

bool SettingsJson::Number(const nlohmann::json& object, std::string_view path, std::string_view key,
                          double min, double max, double& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number()) return Fail(path, key, "expected a number, found " + DescribeJson(*it));
    const double value = it->get<double>();
    // Both bounds are allowed, and out is written only after the check passes.
    if (!(value >= min && value <= max))
        return Fail(path, key, "must lie in [" + Plain(min) + ", " + Plain(max) + "], found " + it->dump());
    out = value;
    return true;
}

bool SettingsJson::Bool(const nlohmann::json& object, std::string_view path, std::string_view key,
                        bool& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // The numbers 0 and 1 are refused too.
    if (!it->is_boolean()) return Fail(path, key, "expected true or false, found " + DescribeJson(*it));
    out = it->get<bool>();
    return true;
}

bool SettingsJson::Text(const nlohmann::json& object, std::string_view path, std::string_view key,
                        std::string& out) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // A text value is never described: it may be the secret in the wrong place.
    if (!it->is_string()) return Fail(path, key, "expected a text");
    out = it->get<std::string>();
    return true;
}

// Always returns false, so a reader can report and leave in one statement. Path ads and key
// fillRate give 'ads.fillRate'; with both empty, the problem follows the source directly.
bool SettingsJson::Fail(std::string_view path, std::string_view key, std::string_view problem) {
    std::string where = std::string(path);
    if (!key.empty()) where += (where.empty() ? "" : ".") + std::string(key);
    error_ = source_ + (where.empty() ? "" : ": '" + where + "'") + ": " + std::string(problem);
    return false;
}

} // namespace platform
