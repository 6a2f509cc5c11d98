#include "data/TransformDictionary.h"

#include <algorithm>
#include <unordered_set>

TransformDictionary::TransformDictionary(const ItemDictionary& dictionary) {
    for (const auto& [key, amount] : dictionary) {
        keys.push_back(key);
        values.push_back(amount);
    }
}

ItemDictionary TransformDictionary::ToDictionary() const {
    ItemDictionary dictionary;
    const size_t pairs = std::min(keys.size(), values.size());
    for (size_t i = 0; i < pairs; ++i)
        dictionary.Set(keys[i], values[i]);
    return dictionary;
}

std::string TransformDictionary::ToJson() const {
    nlohmann::ordered_json json;
    json["keys"] = keys;
    json["values"] = values;
    // Keys come from game code; a byte that is not UTF-8 is replaced rather than thrown on.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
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
