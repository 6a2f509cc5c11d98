// A component type as templates and scenes see it: its name, how to make one, its fields and its
// named operations. ComponentRegistry owns every type for the life of the process; loaded templates
// keep pointers to types and fields, so neither ever moves.
#pragma once

#include "platform/object/Component.h"

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace platform {

class ComponentType;
class GameObject;

// A reference as a template writes it: a path to an object ("" or "." the root, "Model/Body" its
// descendants by name), or none (JSON null). `node` is the object it names once the whole tree is read.
struct ObjectPath {
    std::optional<std::string> path;
    int node = -1;
};

// A field value read and checked: `data` holds the field's own C++ value; reference fields keep
// their targets in `refs` instead (one, or one per list element).
struct FieldValue {
    std::any data;
    std::vector<ObjectPath> refs;
};

struct FieldInfo {
    enum class Kind { Value, ObjectRef, ComponentRef };

    std::string name;
    Kind kind = Kind::Value;
    bool list = false; // references: a list of paths
    // Value fields: reads JSON into `data`, or explains what is wrong.
    std::function<bool(const nlohmann::json&, std::any& data, std::string& error)> read;
    // Component references: whether a component of the given type can be the target.
    std::function<bool(const ComponentType&)> accepts;
    std::type_index target = typeid(void); // component references: the field's component type
    // Stores the value in the component; `objects` are the built objects by node index.
    std::function<void(Component&, const FieldValue&, std::span<GameObject* const> objects)> assign;
};

class ComponentType {
public:
    using Factory = std::unique_ptr<Component> (*)();

    ComponentType(std::string name, std::type_index type, uint8_t phases, Factory create,
                  void (*throwPointer)())
        : name_(std::move(name)), type_(type), phases_(phases), create_(create), throwPointer_(throwPointer) {
    }

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    uint8_t phases() const { return phases_; }
    std::unique_ptr<Component> Create() const { return create_(); }

    const FieldInfo* FindField(std::string_view name) const;
    // The field names in registration order: "mutiple, doorText".
    std::string KnownFields() const;
    // Runs the named void() operation; false when the type has none of that name.
    bool CallMethod(Component& component, std::string_view name) const;

    // Whether this type is a T (or derives from one), without an instance of it: a thrown pointer
    // is caught by a handler for any of its public bases.
    template <class T> bool IsA() const {
        try {
            throwPointer_();
        } catch (T*) {
            return true;
        } catch (...) {
        }
        return false;
    }

    // Registration: adds a field or an operation, or replaces the one of the same name, so that
    // registering a type again changes nothing.
    void SetField(FieldInfo field);
    void SetMethod(std::string name, std::function<void(Component&)> call);

private:
    std::string name_;
    std::type_index type_;
    uint8_t phases_;
    Factory create_;
    void (*throwPointer_)();
    std::deque<FieldInfo> fields_; // a deque keeps field addresses stable as fields are added
    std::vector<std::pair<std::string, std::function<void(Component&)>>> methods_;
};

} // namespace platform
