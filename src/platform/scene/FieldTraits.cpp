/*
 * Reads JSON values into C++ field types and words the error when one does not fit. The Read
 * functions return true with the output set, or false with a message, usually built by
 * ExpectedButFound from DescribeJson so that messages look alike. Vectors and colours go element
 * by element through ReadFloat, which sets no message itself and leaves the wording to its caller.
 */
#include "platform/scene/FieldTraits.h"

#include <algorithm>

#include <cfloat>
#include <climits>
#include <cmath>

namespace platform {
namespace {

using Json = nlohmann::json;

// Reads exactly out.length() numbers: [x, y] or [x, y, z].
template <class V> bool ReadVector(const Json& j, V& out, std::string_view shape, std::string& error) {
    if (!j.is_array() || j.size() != static_cast<size_t>(out.length()))
        return ExpectedButFound(error, shape, j);
    for (int i = 0; i < out.length(); ++i)
        if (!ReadFloat(j[i], out[i])) {
            ExpectedButFound(error, "a number", j[i]);
            // ExpectedButFound overwrites the text, so the position is put in front afterwards:
            // [1, "a"] gives "element 1: expected a number, found a string".
            error = "element " + std::to_string(i) + ": " + error;
            return false;
        }
    return true;
}

} // namespace

bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    const double value = j.get<double>();
    // Written as a negated test so that NaN fails too. A finite double beyond float's range, such
    // as 1e39, is refused rather than converted, and out keeps its old value.
    if (!(std::fabs(value) <= FLT_MAX)) return false;
    out = static_cast<float>(value);
    return true;
}

std::string Printable(std::string_view text) {
    constexpr size_t kMaxLength = 80;
    std::string out;
    // The limit counts input bytes. An escape takes four characters, so the result can reach 80 *
    // 4 + 3 = 323.
    for (const char c : text.substr(0, kMaxLength)) {
        // The cast makes bytes from 0x80 up count as large, not negative, so UTF-8 bytes pass
        // unchanged. A newline, 0x0a, becomes \x0a.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            out += c;
            continue;
        }
        static const char* kHex = "0123456789abcdef";
        out += "\\x";
        out += kHex[(c >> 4) & 0xf];
        out += kHex[c & 0xf];
    }
    if (text.size() > kMaxLength) out += "...";
    return out;
}

std::string Quote(std::string_view text) {
    return "'" + Printable(text) + "'";
}

std::string DescribeJson(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return value.get<bool>() ? "true" : "false";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array of " + std::to_string(value.size()) + (value.size() == 1 ? " value" : " values");
    case Json::value_t::object:
        return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + value.dump();
    default:
        return "a value of no JSON type";
    }
}

bool ExpectedButFound(std::string& error, std::string_view what, const Json& found) {
    error = "expected " + std::string(what) + ", found " + DescribeJson(found);
    return false;
}

bool FieldTraits<bool>::Read(const Json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) return ExpectedButFound(error, "true or false", j);
    out = j.get<bool>();
    return true;
}

bool FieldTraits<int>::Read(const Json& j, int& out, std::string& error) {
    // JSON does not tell 3 from 3.0, so a whole float counts as an integer.
    const double value = j.is_number() ? j.get<double>() : NAN;
    // Anything but a number became NAN above, which fails both comparisons, so one test covers
    // type, range and fraction: 3.5 and 2147483648 are both refused. The range must hold before
    // the cast below, which is undefined outside it.
    if (!(value >= INT_MIN && value <= INT_MAX) || value != std::trunc(value))
        return ExpectedButFound(error, "a whole number", j);
    out = static_cast<int>(value);
    return true;
}

bool FieldTraits<float>::Read(const Json& j, float& out, std::string& error) {
    return ReadFloat(j, out) || ExpectedButFound(error, "a number", j);
}

bool FieldTraits<std::string>::Read(const Json& j, std::string& out, std::string& error) {
    if (!j.is_string()) return ExpectedButFound(error, "a string", j);
    out = j.get<std::string>();
    return true;
}

bool FieldTraits<Vector2>::Read(const Json& j, Vector2& out, std::string& error) {
    return ReadVector(j, out, "[x, y]", error);
}

bool FieldTraits<Vector3>::Read(const Json& j, Vector3& out, std::string& error) {
    return ReadVector(j, out, "[x, y, z]", error);
}

bool FieldTraits<Color>::Read(const Json& j, Color& out, std::string& error) {
    if (j.is_array() && j.size() == 3) {
        Vector3 rgb;
        // The size is already known to be 3, so only an element can fail and the shape text passed
        // here is not used.
        if (!ReadVector(j, rgb, "", error)) return false;
        out = {rgb.r, rgb.g, rgb.b, 1};
        return true;
    }
    Vector4 rgba;
    if (!j.is_array() || j.size() != 4) return ExpectedButFound(error, "[r, g, b] or [r, g, b, a]", j);
    if (!ReadVector(j, rgba, "", error)) return false;
    out = {rgba.r, rgba.g, rgba.b, rgba.a};
    return true;
}

bool ReadEnumValue(const Json& j, const EnumNameList& names, long long& out, std::string& error) {
    // With None = 0 and Left = 1 registered, "Left" and 1 both give 1. A float such as 1.0 matches
    // nothing, unlike in an int field.
    for (const auto& [name, value] : names)
        if ((j.is_string() && j.get_ref<const std::string&>() == name) ||
            (j.is_number_integer() && j.get<long long>() == value)) {
            out = value;
            return true;
        }
    std::string known;
    for (const auto& entry : names)
        known += (known.empty() ? "" : ", ") + entry.first;
    if (known.empty()) known = "(no names registered for this enum: ComponentRegistry::RegisterEnum)";
    // DescribeJson would say just "a string"; quoting the text lets a misspelt name be seen.
    const std::string found = j.is_string() ? Quote(j.get_ref<const std::string&>()) : DescribeJson(j);
    error = "expected one of " + known + " (or its number), found " + found;
    return false;
}

std::string UnknownFieldMessage(const nlohmann::json& object, std::initializer_list<std::string_view> known) {
    // nlohmann::json keeps keys sorted, so of several unknown keys the alphabetically first is
    // named.
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        std::string names;
        for (std::string_view k : known)
            names += (names.empty() ? "" : ", ") + std::string(k);
        return "unknown field " + Quote(key) + "; known fields: " + names;
    }
    return {};
}

} // namespace platform
