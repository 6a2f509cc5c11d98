// The saved form of DataCenter::items: two parallel lists, keys first, written without spaces as the
// "data_center" preference ({"keys":["Money"],"values":[250]} for 250 coins).
#pragma once

#include "data/ItemDictionary.h"
#include "data/JsonReader.h"

#include <string>
#include <string_view>
#include <vector>

struct TransformDictionary {
    std::vector<std::string> keys;
    std::vector<int> values; // the amount of the key at the same position

    ItemDictionary ToDictionary() const;

    // The saved text of a dictionary, its pairs in order, into `out`, which keeps its room: the
    // coins saved while playing allocate nothing.
    static void Write(const ItemDictionary& dictionary, std::string& out);

    // The saved text as a record, or the one error line: broken JSON, wrong types, lists of unequal
    // length or a repeated key.
    static ParseResult<TransformDictionary> Parse(std::string_view text);
};

void ReadRecord(JsonReader& reader, const nlohmann::json& object, TransformDictionary& record);
