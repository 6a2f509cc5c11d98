/*
 * Parses JSON text into a tree and converts its nodes to ints, floats and strings with range
 * checks. ParseJsonText comes first and turns a syntax error into one line with its position; the
 * reader then walks the tree, adding each key or index to path_ and cutting it back to the saved
 * length afterwards. Fail keeps the first problem only, and ok() is false from then on, which ends
 * the loops and field reads that test it.
 */
#include "data/JsonReader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {

using Json = nlohmann::json;

std::string Describe(const Json& node) {
    switch (node.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "the number " + node.dump();
    default:
        return "a value of no JSON type";
    }
}

// Builds the document like nlohmann's own parser, but stops at the first syntax error and keeps
// where it happened instead of throwing.
class DomBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit DomBuilder(Json& document) : json_sax_dom_parser(document, false) {}

    // Hides the base class's handler rather than overriding it: sax_parse is a template on the
    // handler's type, so the DomBuilder pointer makes it call this one.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        charsRead = position;
        message = ex.what();
        return false;
    }

    std::size_t charsRead = 0;
    std::string message;
};

// "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..." -> "syntax error ..."
std::string Reason(std::string message) {
    if (const size_t tag = message.find("] "); tag != std::string::npos) message.erase(0, tag + 2);
    if (message.starts_with("parse error"))
        if (const size_t colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
    return message;
}

} // namespace

bool ParseJsonText(std::string_view text, std::string_view documentName, Json& root, std::string& error) {
    DomBuilder builder(root);
    if (Json::sax_parse(text, &builder)) return true;
    // When the text ends too early the reported position can lie past its end, hence the clamp.
    const std::string_view read = text.substr(0, std::min(builder.charsRead, text.size()));
    const size_t lastNewline = read.rfind('\n');
    const size_t line = 1 + std::count(read.begin(), read.end(), '\n');
    const size_t lineStart = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
    // Counted from the last newline read: for "{\n  x" the parser stops after 5 characters, the
    // second line starts at index 2, and the column is 5 - 2 = 3, the place of the x.
    const size_t column = builder.charsRead - lineStart;
    error = std::string(documentName) + ": broken JSON at line " + std::to_string(line) + ", column " +
            std::to_string(column) + ": " + Reason(builder.message);
    return false;
}

void JsonReader::Value(const Json& node, int& out) {
    // JSON does not tell 3 from 3.0, so a whole float counts as an integer.
    bool whole = node.is_number_integer();
    bool inRange = false;
    // Asked before is_number_integer, which is true for unsigned numbers too: a value above
    // INT64_MAX would turn negative when read as int64_t.
    if (node.is_number_unsigned()) {
        inRange = node.get<uint64_t>() <= INT_MAX;
    } else if (node.is_number_integer()) {
        const int64_t value = node.get<int64_t>();
        inRange = value >= INT_MIN && value <= INT_MAX;
    } else if (node.is_number_float()) {
        const double value = node.get<double>();
        whole = value == std::trunc(value);
        // 3.0 passes; 2.5 is reported as not an integer; 1e10 is whole but too large, so the
        // message asks for a 32-bit integer instead.
        inRange = whole && value >= INT_MIN && value <= INT_MAX;
    }
    if (inRange)
        out = node.is_number_float() ? static_cast<int>(node.get<double>()) : node.get<int>();
    else
        Mismatch(whole ? "a 32-bit integer" : "an integer", node);
}

void JsonReader::Value(const Json& node, float& out) {
    if (node.is_number()) {
        const double value = node.get<double>();
        // Compared as a double, because converting a value beyond float's range is undefined.
        if (std::fabs(value) <= FLT_MAX) {
            out = static_cast<float>(value);
            return;
        }
    }
    Mismatch(node.is_number() ? "a 32-bit float" : "a number", node);
}

void JsonReader::Value(const Json& node, std::string& out) {
    if (!node.is_string()) return Mismatch("a string", node);
    out = node.get_ref<const std::string&>();
}

// Returns the path length from before the key, which the caller gives to path_.resize to step back
// out.
size_t JsonReader::Enter(std::string_view key) {
    const size_t mark = path_.size();
    if (!path_.empty()) path_ += '.';
    path_ += key;
    return mark;
}

void JsonReader::Fail(std::string_view problem) {
    if (!ok()) return;
    error_ = document_ + ": " + (path_.empty() ? "" : path_ + ": ") + std::string(problem);
}

void JsonReader::FailAt(std::string_view child, std::string_view problem) {
    const size_t mark = path_.size();
    // An index joins without a dot: "looks" with "[2]" gives "looks[2]", while "looks[2]" with
    // "id" gives "looks[2].id".
    if (!path_.empty() && !child.starts_with('[')) path_ += '.';
    path_ += child;
    Fail(problem);
    path_.resize(mark);
}

void JsonReader::Mismatch(std::string_view expected, const Json& found) {
    Fail("expected " + std::string(expected) + ", found " + Describe(found));
}
