// Reads a JSON document into plain records by hand, field by field, keeping the key path it is at
// ("levels[3].mapId") so that a problem names where it is. Reading stops at the first problem, so a
// bad document gives one error line. A record type T is read by an overload
//     void ReadRecord(JsonReader&, const nlohmann::json& object, T& record)
// declared next to it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

template <class T> struct ParseResult {
    std::optional<T> value;
    std::string error; // the error line when there is no value
};

class JsonReader {
public:
    explicit JsonReader(std::string_view documentName) : document_(documentName) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // object[key] into out; a missing key is a problem.
    template <class T> void Field(const nlohmann::json& object, std::string_view key, T& out) {
        if (!ok()) return;
        const size_t mark = Enter(key);
        const auto it = object.find(key);
        if (it == object.end())
            Fail("missing key");
        else
            Value(*it, out);
        path_.resize(mark);
    }

    template <class T> void Value(const nlohmann::json& node, std::vector<T>& out) {
        if (!node.is_array()) return Mismatch("an array", node);
        out.clear();
        out.reserve(node.size());
        for (size_t i = 0; i < node.size() && ok(); ++i) {
            const size_t mark = path_.size();
            path_ += "[" + std::to_string(i) + "]";
            Value(node[i], out.emplace_back());
            path_.resize(mark);
        }
    }
    template <class Record> void Value(const nlohmann::json& node, Record& out) {
        if (!node.is_object()) return Mismatch("an object", node);
        ReadRecord(*this, node, out);
    }
    void Value(const nlohmann::json& node, int& out);
    void Value(const nlohmann::json& node, float& out);
    void Value(const nlohmann::json& node, std::string& out);

    // Records a problem at the current path, or at `child` below it ("[2]", "keys[1]").
    void Fail(std::string_view problem);
    void FailAt(std::string_view child, std::string_view problem);

private:
    size_t Enter(std::string_view key);
    void Mismatch(std::string_view expected, const nlohmann::json& found);

    std::string document_;
    std::string path_;
    std::string error_;
};

// Parses JSON text into root; broken JSON gives an error naming the line and column.
bool ParseJsonText(std::string_view text, std::string_view documentName, nlohmann::json& root,
                   std::string& error);

// Parses text and reads its root object as a T.
template <class T> ParseResult<T> ParseJson(std::string_view text, std::string_view documentName) {
    ParseResult<T> result;
    nlohmann::json root;
    if (!ParseJsonText(text, documentName, root, result.error)) return result;
    JsonReader reader(documentName);
    T value{};
    reader.Value(root, value);
    if (reader.ok())
        result.value = std::move(value);
    else
        result.error = reader.error();
    return result;
}
