/*
 * Looks up and edits a component type's fields and operations by name. Both are short lists
 * searched from the front, and the setters replace an entry in place, so a name occurs at most
 * once and keeps its first position.
 */
#include "platform/object/ComponentType.h"

#include <algorithm>

namespace platform {

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    // Names must match exactly, including case.
    auto it =
        std::find_if(fields_.begin(), fields_.end(), [name](const FieldInfo& f) { return f.name == name; });
    return it == fields_.end() ? nullptr : &*it;
}

std::string ComponentType::KnownFields() const {
    std::string names;
    for (const FieldInfo& f : fields_)
        names += (names.empty() ? "" : ", ") + f.name;
    return names.empty() ? "none" : names;
}

// The operation runs at once, on the caller's component; that component must be of this type.
bool ComponentType::CallMethod(Component& component, std::string_view name) const {
    auto it =
        std::find_if(methods_.begin(), methods_.end(), [name](const auto& m) { return m.first == name; });
    if (it == methods_.end()) return false;
    it->second(component);
    return true;
}

void ComponentType::SetField(FieldInfo field) {
    auto it = std::find_if(fields_.begin(), fields_.end(),
                           [&](const FieldInfo& f) { return f.name == field.name; });
    // Replacing assigns into the existing element, so a FieldInfo pointer obtained earlier stays
    // valid and sees the new definition.
    if (it == fields_.end())
        fields_.push_back(std::move(field));
    else
        *it = std::move(field);
}

void ComponentType::SetMethod(std::string name, std::function<void(Component&)> call) {
    auto it = std::find_if(methods_.begin(), methods_.end(), [&](const auto& m) { return m.first == name; });
    if (it == methods_.end())
        methods_.emplace_back(std::move(name), std::move(call));
    else
        it->second = std::move(call);
}

} // namespace platform
