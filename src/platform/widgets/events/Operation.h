// Named operations of components as interface controls call them: "PlayUI.ShowTip" or, for an
// operation taking one value, "UpgradePanel.UpgradeBtnOnClick(2)". Operations without a value are
// the ComponentRegistry's; those with one are registered here, next to the type's registration:
//
//   RegisterOperation<UpgradePanel>("UpgradeBtnOnClick", &UpgradePanel::UpgradeBtnOnClick);
#pragma once

#include "platform/object/Component.h"
#include "platform/util/CharConv.h"

#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class GameObject;

struct OperationCall {
    std::string component;
    std::string method;
    std::string argument;
    bool hasArgument = false;
};

// False, with `error` saying what is wrong, when the text is not "Type.Operation" or
// "Type.Operation(value)".
bool ParseOperation(std::string_view text, OperationCall& out, std::string& error);

// "Canvas/Panel/Button": the object's names from its root, for messages.
std::string HierarchyPath(const GameObject& object);

// Runs the operation on the object's component of that registered type. False, with `error`
// naming the missing piece (no such component, no such operation, a value that does not parse).
bool CallOperation(GameObject& target, const OperationCall& call, std::string& error);

namespace detail {
using ArgumentOperation = std::function<bool(Component&, std::string_view argument)>;
void AddArgumentOperation(std::type_index type, std::string name, ArgumentOperation operation);

template <class V> bool ParseArgument(std::string_view text, V& out) {
    if constexpr (std::is_same_v<V, std::string>) {
        out = std::string(text);
        return true;
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = FromChars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}
} // namespace detail

template <class T, class V> void RegisterOperation(std::string name, void (T::*method)(V)) {
    using Value = std::remove_cvref_t<V>;
    detail::AddArgumentOperation(typeid(T), std::move(name), [method](Component& c, std::string_view text) {
        Value value{};
        if (!detail::ParseArgument(text, value)) return false;
        (static_cast<T&>(c).*method)(value);
        return true;
    });
}

} // namespace platform
