// The component types that templates and scenes can name, with their fields and named operations.
// Process-wide: types are code, not state. Each layer registers its types in one function that the
// app and the tests call (RegisterFlowComponents() ...), rather than from static objects, so that
// neither static-initialisation order nor the linker dropping unused objects of a static library
// can lose a type. Registering again is harmless.
//
//   ComponentRegistry::Register<Mover>("Mover")
//       .Field("speed", &Mover::speed)
//       .Field("target", &Mover::target)        // Ref<GameObject> or Ref<SomeComponent>: a path
//       .Method("Jump", &Mover::Jump);
//   ComponentRegistry::RegisterEnum<Side>({{"None", Side::None}, {"Left", Side::Left}});
#pragma once

#include "platform/object/ComponentType.h"
#include "platform/object/GameObject.h"
#include "platform/object/InterfaceRef.h"
#include "platform/scene/FieldTraits.h"

#include <initializer_list>
#include <stdexcept>
#include <type_traits>

namespace platform {

template <class T> class ComponentRegistration;

class ComponentRegistry {
public:
    // Throws std::logic_error when the name is taken by another C++ type.
    template <class T> static ComponentRegistration<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_abstract_v<T>);
        ComponentType& type = Add(
            std::move(name), typeid(T), PhasesOf<T>(),
            [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
            [] { throw static_cast<T*>(nullptr); });
        return ComponentRegistration<T>(type);
    }
    template <class E> static void RegisterEnum(std::initializer_list<std::pair<const char*, E>> names) {
        EnumNameList& list = EnumNames<E>();
        list.clear();
        for (const auto& [name, value] : names)
            list.emplace_back(name, static_cast<long long>(value));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // A new component of the named type on `object`, or nullptr when no type has that name.
    static Component* AddComponent(GameObject& object, std::string_view typeName);
    // Runs a named operation of the component's type; false when there is none of that name.
    static bool CallMethod(Component& component, std::string_view method);

private:
    static ComponentType& Add(std::string name, std::type_index type, uint8_t phases,
                              ComponentType::Factory create, void (*throwPointer)());
};

namespace detail {

template <class M> struct RefField : std::false_type {};
template <class U> struct RefField<Ref<U>> : std::true_type {
    using Target = U;
    static constexpr bool list = false;
};
template <class U> struct RefField<std::vector<Ref<U>>> : std::true_type {
    using Target = U;
    static constexpr bool list = true;
};
// A field that names a component by an interface it implements rather than by its class.
template <class I> struct RefField<InterfaceRef<I>> : std::true_type {
    using Target = I;
    static constexpr bool list = false;
};

template <class M, class U> M RefTo(GameObject* object) {
    if constexpr (std::is_same_v<U, GameObject>)
        return object;
    else
        return object ? object->GetComponent<U>() : nullptr;
}

template <class T, class M, class C> FieldInfo MakeField(std::string name, M C::*member) {
    FieldInfo info;
    info.name = std::move(name);
    auto field = [member](Component& c) -> M& { return static_cast<T&>(c).*member; };
    if constexpr (RefField<M>::value) {
        using U = typename RefField<M>::Target;
        info.list = RefField<M>::list;
        if constexpr (std::is_same_v<U, GameObject>) {
            info.kind = FieldInfo::Kind::ObjectRef;
        } else {
            static_assert(std::is_base_of_v<Component, U> || std::is_polymorphic_v<U>,
                          "a Ref field names a GameObject, a component or an interface of one");
            info.kind = FieldInfo::Kind::ComponentRef;
            info.accepts = [](const ComponentType& type) { return type.IsA<U>(); };
            info.target = typeid(U);
        }
        info.assign = [field](Component& c, const FieldValue& v, std::span<GameObject* const> objects) {
            using One = std::conditional_t<RefField<M>::list, Ref<U>, M>;
            auto target = [objects](const ObjectPath& p) {
                return RefTo<One, U>(p.node < 0 ? nullptr : objects[p.node]);
            };
            if constexpr (RefField<M>::list) {
                M refs;
                for (const ObjectPath& p : v.refs)
                    refs.push_back(target(p));
                field(c) = std::move(refs);
            } else {
                field(c) = target(v.refs.front());
            }
        };
    } else {
        info.read = [](const nlohmann::json& j, std::any& data, std::string& error) {
            M value{};
            if (!FieldTraits<M>::Read(j, value, error)) return false;
            data = std::move(value);
            return true;
        };
        info.assign = [field](Component& c, const FieldValue& v, std::span<GameObject* const>) {
            field(c) = std::any_cast<const M&>(v.data);
        };
    }
    return info;
}

} // namespace detail

// Returned by ComponentRegistry::Register<T>: declares T's fields and operations.
template <class T> class ComponentRegistration {
public:
    explicit ComponentRegistration(ComponentType& type) : type_(type) {}

    // "type" and "enabled" are taken by every component's own entries in a template.
    template <class M, class C> ComponentRegistration& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        if (name == "type" || name == "enabled")
            throw std::logic_error("component field name '" + name + "' is reserved (" + type_.name() + ")");
        type_.SetField(detail::MakeField<T>(std::move(name), member));
        return *this;
    }
    template <class C> ComponentRegistration& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        type_.SetMethod(std::move(name), [method](Component& c) { (static_cast<T&>(c).*method)(); });
        return *this;
    }

private:
    ComponentType& type_;
};

} // namespace platform
