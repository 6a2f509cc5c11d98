/*
 * Splits operation text into component, method and optional value, then finds the matching
 * component on an object and runs the method. ParseOperation only checks the form; CallOperation
 * resolves the names, sending calls without a value to ComponentRegistry and those with one to a
 * table keyed by type and method name. AddArgumentOperation fills that table, so it must run
 * before the call that needs its entry.
 */
#include "platform/widgets/events/Operation.h"

#include "platform/object/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTraits.h"

#include <map>
#include <utility>

namespace platform {

namespace {
// Types are code, not state: like the component registry, this table is process-wide.
std::map<std::pair<std::type_index, std::string>, detail::ArgumentOperation, std::less<>>&
ArgumentOperations() {
    static std::map<std::pair<std::type_index, std::string>, detail::ArgumentOperation, std::less<>> table;
    return table;
}

bool IsName(std::string_view s) {
    if (s.empty()) return false;
    // The cast keeps bytes above 127 from reaching isalnum as negative values, which is undefined.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}
} // namespace

// Registering the same type and name again replaces the earlier operation.
void detail::AddArgumentOperation(std::type_index type, std::string name, ArgumentOperation operation) {
    ArgumentOperations()[{type, std::move(name)}] = std::move(operation);
}

std::string HierarchyPath(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

bool ParseOperation(std::string_view text, OperationCall& out, std::string& error) {
    out = {};
    std::string_view head = text;
    if (const size_t open = text.find('('); open != std::string_view::npos) {
        if (text.back() != ')') {
            error = Quote(text) + ": a value in parentheses must end the operation";
            return false;
        }
        out.hasArgument = true;
        // "Panel.Open(2)" has its '(' at index 10 and 13 characters, so the argument is the 13 -
        // 10 - 2 = 1 character from index 11. Empty parentheses still count as an argument, an
        // empty one.
        out.argument = std::string(text.substr(open + 1, text.size() - open - 2));
        head = text.substr(0, open);
    }
    const size_t dot = head.find('.');
    // IsName refuses dots and empty text, so a second dot fails in the method part.
    if (dot == std::string_view::npos || !IsName(head.substr(0, dot)) || !IsName(head.substr(dot + 1))) {
        error = Quote(text) + ": expected \"Component.Operation\" or \"Component.Operation(value)\"";
        return false;
    }
    out.component = std::string(head.substr(0, dot));
    out.method = std::string(head.substr(dot + 1));
    return true;
}

bool CallOperation(GameObject& target, const OperationCall& call, std::string& error) {
    const ComponentType* type = ComponentRegistry::Find(call.component);
    Component* component = nullptr;
    // The dynamic type must match exactly: a derived component is not found under its base's name,
    // and of duplicates the first is used.
    if (type)
        for (const auto& c : target.components())
            if (std::type_index(typeid(*c)) == type->type()) {
                component = c.get();
                break;
            }
    if (!component) {
        error = "object " + Quote(target.name()) + " has no " + Quote(call.component) + " component";
        return false;
    }
    if (!call.hasArgument) {
        if (type->CallMethod(*component, call.method)) return true;
        error = call.component + " has no operation " + Quote(call.method);
        return false;
    }
    auto& table = ArgumentOperations();
    auto it = table.find(std::pair<std::type_index, std::string>(type->type(), call.method));
    if (it == table.end()) {
        error = call.component + " has no operation " + Quote(call.method) + " taking a value";
        return false;
    }
    // Operations made by RegisterOperation return false before calling the method when the text
    // does not parse.
    if (!it->second(*component, call.argument)) {
        error = call.component + "." + call.method + ": " + Quote(call.argument) + " is not a value it takes";
        return false;
    }
    return true;
}

} // namespace platform
