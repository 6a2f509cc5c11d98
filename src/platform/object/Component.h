// A behaviour attached to one GameObject, which owns it. The engine calls only the hooks a
// component type overrides (see PhasesOf), so a scene of a thousand characters pays one virtual call
// per real hook per frame.
#pragma once

#include "platform/frame/Routine.h"
#include "platform/object/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

namespace Phase {
// Contacts: any contact hook; Collisions: the collision-stay hook, which solid pairs need.
enum : uint8_t { FixedUpdate = 1, Update = 2, LateUpdate = 4, Contacts = 8, Collisions = 16 };
} // namespace Phase

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Lifecycle and engine callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionStay(Collision& collision) {}
    virtual void OnApplicationFocus(bool focused) {}

    // Timed routines owned by this component; the returned id can stop one.
    uint64_t StartRoutine(Routine routine);
    void StopRoutine(uint64_t id);
    void StopAllRoutines();

    // Calls one of this component's own operations after `delay` seconds of game time. The name
    // identifies it for CancelInvoke and logs. It fires even if the object is hidden meanwhile and
    // is dropped when the component is destroyed.
    template <class T> void Invoke(void (T::*method)(), float delay, std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ScheduleInvoke([method](Component& c) { (static_cast<T&>(c).*method)(); }, delay, -1,
                       std::move(name));
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float interval, std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        ScheduleInvoke([method](Component& c) { (static_cast<T&>(c).*method)(); }, delay, interval,
                       std::move(name));
    }
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    uint8_t phases() const { return phases_; }
    // The number of its class for ComponentAs (ComponentKind.h), set when it is attached.
    uint32_t kind() const { return kind_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    friend class PhaseList;

    void ScheduleInvoke(std::function<void(Component&)> call, float delay, float interval, std::string name);

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr; // the object's, which it keeps for life; asked for all the time
    uint32_t kind_ = UINT32_MAX;
    uint8_t phases_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    int routineCount_ = 0;
    uint32_t phaseIndex_[3] = {}; // where it stands in the engine's phase lists (PhaseList.h)
};

// The per-frame phases a component type takes part in (those whose hook it overrides), and whether
// it listens to contact reports at all.
template <class T> constexpr uint8_t PhasesOf() {
    uint8_t phases = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        phases |= Phase::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= Phase::Update;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        phases |= Phase::LateUpdate;
    using ContactHook = void (Component::*)(Collider&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), ContactHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), ContactHook> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), ContactHook>)
        phases |= Phase::Contacts;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(Collision&)>)
        phases |= Phase::Contacts | Phase::Collisions;
    return phases;
}

} // namespace platform
