// A scene object: name, tag, layer, active flag, a Transform and its components. Its scene (or its
// parent) owns it; it owns its components and children. Everything else holds a Ref.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/ComponentKind.h"
#include "platform/object/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Transform;
struct Scene;

class GameObject : public Object {
public:
    // A new, active object: a root of the active scene, or a child of `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    // True once Destroy was called on it; it stays valid until the next flush.
    bool destroyRequested() const { return destroyRequested_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned), PhasesOf<T>());
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component, uint8_t phases);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The phases of all its components together: lets the physics skip objects nobody listens on.
    uint8_t componentPhases() const { return componentPhases_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(*c)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(*c)) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth-first in layout order; only active objects unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Self first, then each ancestor.
    template <class T> T* GetComponentInParent() const;

    // Active objects only; a name with '/' is a path from a root ("Canvas/Panel/Button").
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject*);

    GameObject(std::string name, Scene* scene);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(*c)) out.push_back(t);
        for (const auto& child : children_)
            child->CollectInChildren(out, includeInactive);
    }
    // Sets activeInHierarchy down the subtree from the parent's state, without hooks.
    void RefreshActiveInHierarchy(bool parentActive);
    // Awake (first time), OnEnable and start queueing for the active part of the subtree; safe to
    // call again, each hook runs only when due.
    void RunActivation();
    // Marks the subtree inactive, ends its routines and calls OnDisable where OnEnable ran.
    void RunDeactivation();
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<GameObject> DetachFromOwner();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    uint8_t componentPhases_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_; // [0] is the Transform
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Deferred to the next flush point of the frame; until then the object stays valid.
void Destroy(GameObject* object);
void Destroy(GameObject* object, float delay); // game-time seconds
void Destroy(Component* component);
// Moves a root object into the application's scene, which no scene load clears.
void DontDestroyOnLoad(GameObject* object);

} // namespace platform

#include "platform/object/Transform.h"

namespace platform {

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

} // namespace platform
