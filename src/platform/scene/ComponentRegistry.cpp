/*
 * Holds the process-wide table of component types, looked up by name or by C++ type. Add fills it
 * at registration, Find reads it, and AddComponent and CallMethod go through Find before they
 * create or call something. Nothing here removes an entry, so a pointer handed out lasts as long
 * as the table, which is built on first use with Transform already in it.
 */
#include "platform/scene/ComponentRegistry.h"

#include <unordered_map>

namespace platform {
namespace {

struct Registry {
    // Every object carries a Transform; its type is known so that Ref<Transform> fields can be checked.
    Registry() {
        auto transform = std::make_unique<ComponentType>(
            "Transform", typeid(Transform), 0,
            [] { return std::unique_ptr<Component>(std::make_unique<Transform>()); },
            [] { throw static_cast<Transform*>(nullptr); });
        byType.emplace(typeid(Transform), transform.get());
        byName.emplace("Transform", transform.get());
        types.push_back(std::move(transform));
    }

    // Owns the types, while both maps only point to them. Each type has its own allocation, so
    // growth of the vector leaves those pointers valid.
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

} // namespace

ComponentType& ComponentRegistry::Add(std::string name, std::type_index type, uint8_t phases,
                                      ComponentType::Factory create, void (*throwPointer)()) {
    Registry& r = Types();
    // The same name for the same C++ type gives back the existing entry; the phases and factory
    // passed in are dropped.
    if (auto it = r.byName.find(name); it != r.byName.end()) {
        if (it->second->type() != type)
            throw std::logic_error("component type name '" + name + "' is registered for two C++ types");
        return *it->second;
    }
    // One C++ type under two names is refused, because a lookup by type can give only one answer.
    if (r.byType.contains(type))
        throw std::logic_error("component type '" + name + "' is already registered as '" +
                               r.byType.at(type)->name() + "'");
    auto owned = std::make_unique<ComponentType>(name, type, phases, create, throwPointer);
    ComponentType& added = *owned;
    r.byName.emplace(std::move(name), &added);
    r.byType.emplace(type, &added);
    r.types.push_back(std::move(owned));
    return added;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    const Registry& r = Types();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    const Registry& r = Types();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

Component* ComponentRegistry::AddComponent(GameObject& object, std::string_view typeName) {
    const ComponentType* type = Find(typeName);
    if (!type || type->type() == typeid(Transform)) return nullptr;
    return object.AttachComponent(type->Create(), type->phases());
}

bool ComponentRegistry::CallMethod(Component& component, std::string_view method) {
    // typeid of the reference gives the object's real class, so a registered base class alone does
    // not match.
    const ComponentType* type = Find(typeid(component));
    return type && type->CallMethod(component, method);
}

} // namespace platform
