#include "data/TransformDictionary.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

ItemDictionary TransformDictionary::ToDictionary() const {
    ItemDictionary dictionary;
    const size_t pairs = std::min(keys.size(), values.size());
    for (size_t i = 0; i < pairs; ++i)
        dictionary.Set(keys[i], values[i]);
    return dictionary;
}

namespace {

// A key as a JSON string. Keys come from game code and are plain text; anything else (quotes,
// control or non-ASCII bytes) goes through the JSON library, which escapes it and replaces a byte
// that is not UTF-8 rather than throwing on it.
void AppendKey(const std::string& key, std::string& out) {
    const bool plain = std::all_of(key.begin(), key.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    if (!plain) {
        out += nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    out += key;
    out += '"';
}

} // namespace

void TransformDictionary::Write(const ItemDictionary& dictionary, std::string& out) {
    out.assign(R"({"keys":[)");
    bool first = true;
    for (const auto& [key, amount] : dictionary) {
        if (!first) out += ',';
        first = false;
        AppendKey(key, out);
    }
    out += R"(],"values":[)";
    first = true;
    for (const auto& [key, amount] : dictionary) {
        if (!first) out += ',';
        first = false;
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, amount).ptr;
        out.append(digits, end);
    }
    out += "]}";
}

ParseResult<TransformDictionary> TransformDictionary::Parse(std::string_view text) {
    return ParseJson<TransformDictionary>(text, "data_center");
}

void ReadRecord(JsonReader& r, const nlohmann::json& o, TransformDictionary& record) {
    r.Field(o, "keys", record.keys);
    r.Field(o, "values", record.values);
    if (!r.ok()) return;
    if (record.keys.size() != record.values.size()) {
        r.Fail("keys and values differ in length (" + std::to_string(record.keys.size()) + " keys, " +
               std::to_string(record.values.size()) + " values)");
        return;
    }
    std::unordered_set<std::string_view> seen;
    for (size_t i = 0; i < record.keys.size(); ++i)
        if (!seen.insert(record.keys[i]).second)
            return r.FailAt("keys[" + std::to_string(i) + "]", "repeats the key '" + record.keys[i] + "'");
}
