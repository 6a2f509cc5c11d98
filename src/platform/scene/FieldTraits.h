// How a component field's value is read from template JSON: one FieldTraits<T> per field type, with
// Read(json, out, error) that fills `out` or says what is wrong ("expected a number, found a
// string"). A layer with field types of its own (meshes, clips) adds a specialisation next to them.
#pragma once

#include "platform/util/Math.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class T> struct FieldTraits; // no default: a field of an unknown type does not compile

// Text from a file made fit for one log line: control characters escaped, long text cut short.
std::string Printable(std::string_view text);
// Printable(text) in single quotes: the way messages name keys, types and paths.
std::string Quote(std::string_view text);
// "a string", "the number 2.5", "an array of 2 values" ... for messages.
std::string DescribeJson(const nlohmann::json& value);
// Sets error to "expected <what>, found <value>" and returns false.
bool ExpectedButFound(std::string& error, std::string_view what, const nlohmann::json& found);
// "unknown field 'x'; known fields: a, b" for the first key of the object not in `known`; empty
// when every key is known.
std::string UnknownFieldMessage(const nlohmann::json& object, std::initializer_list<std::string_view> known);

template <> struct FieldTraits<bool> {
    static bool Read(const nlohmann::json& j, bool& out, std::string& error);
};
template <> struct FieldTraits<int> {
    static bool Read(const nlohmann::json& j, int& out, std::string& error);
};
template <> struct FieldTraits<float> {
    static bool Read(const nlohmann::json& j, float& out, std::string& error);
};
template <> struct FieldTraits<std::string> {
    static bool Read(const nlohmann::json& j, std::string& out, std::string& error);
};
template <> struct FieldTraits<Vector2> {
    static bool Read(const nlohmann::json& j, Vector2& out, std::string& error);
};
template <> struct FieldTraits<Vector3> {
    static bool Read(const nlohmann::json& j, Vector3& out, std::string& error);
};
template <> struct FieldTraits<Color> {
    static bool Read(const nlohmann::json& j, Color& out, std::string& error);
};

template <class T> struct FieldTraits<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& out, std::string& error) {
        if (!j.is_array()) return ExpectedButFound(error, "a list", j);
        out.clear();
        out.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            T item{};
            if (!FieldTraits<T>::Read(j[i], item, error)) {
                error = "element " + std::to_string(i) + ": " + error;
                return false;
            }
            out.push_back(std::move(item));
        }
        return true;
    }
};

// The names of an enum's values (ComponentRegistry::RegisterEnum fills them), so that templates can
// write "Left" rather than 2.
using EnumNameList = std::vector<std::pair<std::string, long long>>;
template <class E> EnumNameList& EnumNames() {
    static EnumNameList names;
    return names;
}

// A name from the list, or a number that one of the names stands for.
bool ReadEnumValue(const nlohmann::json& j, const EnumNameList& names, long long& out, std::string& error);

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
    static bool Read(const nlohmann::json& j, E& out, std::string& error) {
        long long value = 0;
        if (!ReadEnumValue(j, EnumNames<E>(), value, error)) return false;
        out = static_cast<E>(value);
        return true;
    }
};

} // namespace platform
