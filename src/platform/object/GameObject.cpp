/*
 * Builds the tree of scene objects and drives the lifecycle of their components. An object has its
 * own flag, activeSelf_, and a cached activeInHierarchy_ that also counts its ancestors. SetActive
 * first settles the cached state for the whole affected subtree and then runs hooks, so a hook
 * sees its neighbours in their new state. Hooks may show, hide or extend objects while a walk is
 * under way, so the walks use indexes and set each component's flag before calling its hook.
 * Searches cover the active scene and then the persistent one, and destruction is queued with the
 * engine.
 */
#include "platform/object/GameObject.h"

#include "platform/frame/Engine.h"
#include "platform/frame/InvokeScheduler.h"
#include "platform/frame/RoutineScheduler.h"
#include "platform/object/InterfaceRevision.h"
#include "platform/object/Scene.h"
#include "platform/util/Log.h"

#include <algorithm>

namespace platform {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Children first, then components (the Transform last), so that nothing outlives its parent.
    children_.clear();
    // Popping from the back fixes the order: the newest component goes first and the Transform, at
    // index 0, last. A vector's clear() promises no such order.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->gameObject()->scene_ : &engine.activeScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* object = owned.get();
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = object;
    transform->transform_ = transform.get();
    // Kept after the first call, so creating further objects skips the lock and the map look-up in
    // KindOf.
    static const uint32_t transformKind = detail::KindOf(typeid(Transform));
    transform->kind_ = transformKind;
    // The Transform is wired here by hand instead of through AttachComponent; marking it awoken
    // makes RunActivation pass over its Awake.
    transform->awoken_ = true;
    object->transform_ = transform.get();
    object->components_.push_back(std::move(transform));
    if (parent) {
        object->transform_->parent_ = parent;
        // A child created under a hidden parent starts inactive, although its own activeSelf_ is
        // true, and becomes active when the parent is shown.
        object->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
        parent->gameObject()->children_.push_back(std::move(owned));
    } else {
        object->activeInHierarchy_ = true;
        scene->roots.push_back(std::move(owned));
    }
    return object;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " of '" + name_ + "' is outside 0-31; keeping " +
                   std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, uint8_t phases) {
    Component* c = component.get();
    c->gameObject_ = this;
    c->transform_ = transform_;
    // typeid on the dereferenced pointer yields the component's real class, even when the caller
    // only has a Component pointer.
    c->kind_ = detail::KindOf(typeid(*c));
    c->phases_ = phases;
    componentPhases_ |= phases;
    InterfaceRevision::Bump();
    components_.push_back(std::move(component));
    Engine& engine = Engine::Current();
    engine.OnComponentAttached(*c);
    // The component must already be in components_, since RunActivation finds it by walking them.
    // Walking the older ones again is harmless, because their flags show which hooks have run.
    if (activeInHierarchy_ && !engine.building()) RunActivation();
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    InterfaceRevision::Bump();
    const bool parentActive = !transform_->parent_ || transform_->parent_->gameObject()->activeInHierarchy_;
    const bool now = active && parentActive;
    // Showing an object under a hidden parent stops here: activeSelf_ becomes true, but `now` is
    // false, as activeInHierarchy_ already was. The parent's own activation picks it up later.
    if (now == activeInHierarchy_) return;
    if (now) {
        RefreshActiveInHierarchy(parentActive);
        if (!Engine::Current().building()) RunActivation();
    } else {
        RunDeactivation();
    }
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    // Objects without a per-frame phase have nothing to report to the engine, so their components
    // are not walked.
    if (activeInHierarchy_ && (componentPhases_ & (Phase::FixedUpdate | Phase::Update | Phase::LateUpdate))) {
        Engine& engine = Engine::Current();
        for (const auto& c : components_)
            engine.MayRun(*c);
    }
    // A child whose own flag is off stays inactive, and so does everything below it.
    for (auto& child : children_)
        child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::RunActivation() {
    Engine& engine = Engine::Current();
    // An index, not an iterator: a hook may add a component and make the vector reallocate. The
    // size is read again on each pass, so the newcomer is visited too.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return; // a hook hid the object
        Component* c = components_[i].get();
        if (!c->awoken_) {
            // Set before the call, because an Awake that adds a component starts a nested
            // RunActivation on this same object, which would otherwise call Awake again.
            c->awoken_ = true;
            c->Awake();
            if (!activeInHierarchy_) return;
        }
        // Tested after Awake, so a component that disables itself there gets neither OnEnable nor
        // a queued Start.
        if (c->enabled_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
        if (c->enabled_ && !c->started_) engine.QueueStart(*c);
    }
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeInHierarchy_) children_[i]->RunActivation();
}

void GameObject::RunDeactivation() {
    // One buffer for every deactivation, so that hiding an object allocates nothing once it has
    // grown: a deactivation started by a disable hook appends after its caller's objects and gives
    // its part back before returning.
    thread_local std::vector<GameObject*> changed;
    // If this call marks three objects at 0 to 2 and a hook then hides two more, the nested call
    // uses 3 and 4 and shrinks the buffer back to three.
    const size_t first = changed.size();
    // The lambda takes itself as a parameter in order to recurse. An inactive object ends the
    // descent, since nothing below it can be active.
    auto mark = [](auto& self, GameObject* o) -> void {
        if (!o->activeInHierarchy_) return;
        o->activeInHierarchy_ = false;
        changed.push_back(o);
        for (auto& child : o->children_)
            self(self, child.get());
    };
    mark(mark, this);
    const size_t end = changed.size();
    RoutineScheduler& routines = Engine::Current().routines();
    for (size_t k = first; k < end; ++k) {
        // Copied out by index, because a nested deactivation may grow the buffer and move its
        // elements.
        GameObject* o = changed[k];
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            routines.StopAll(*c);
            // Tests enableCalled_ and not enabled_, so OnDisable runs only to answer an OnEnable.
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    changed.resize(first);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

// Hands ownership to the caller, or null if the owner does not list the object. For a root, scene_
// must still name the scene that holds it.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = transform_->parent_ ? transform_->parent_->gameObject()->children_ : scene_->roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

namespace {

GameObject* FindByPath(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path) {
    // "Canvas/Panel/Button" splits into the root name "Canvas" and the rest, "Panel/Button".
    // Without a slash the whole path is the root name.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots) {
        if (!root->activeInHierarchy() || root->name() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        // When this root has no active match, the loop goes on, as another root may bear the same
        // name.
        if (Transform* t = root->transform()->Find(path.substr(slash + 1)))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

template <class Pred>
void VisitActive(const std::vector<std::unique_ptr<GameObject>>& objects, Pred&& visit) {
    for (const auto& o : objects) {
        if (!o->activeInHierarchy()) continue;
        // Ends only this level of the recursion; the callers' loops continue with their next
        // sibling.
        if (!visit(o.get())) return;
        VisitActive(o->children(), visit);
    }
}

template <class Pred> void VisitScenes(Pred&& visit) {
    Engine& engine = Engine::Current();
    bool going = true;
    // Once a visit returns false, `going` stays false and `visit` is not called again, so each
    // outer level stops at its next object. This makes an early stop hold for the whole walk.
    auto guarded = [&](GameObject* o) { return going = going && visit(o); };
    VisitActive(engine.activeScene().roots, guarded);
    if (going) VisitActive(engine.persistentScene().roots, guarded);
}

} // namespace

GameObject* GameObject::Find(std::string_view name) {
    Engine& engine = Engine::Current();
    if (name.find('/') != std::string_view::npos) {
        if (GameObject* o = FindByPath(engine.activeScene().roots, name)) return o;
        return FindByPath(engine.persistentScene().roots, name);
    }
    GameObject* found = nullptr;
    VisitScenes([&](GameObject* o) {
        // The visit returns false on the first match, so the result is the first in depth-first
        // order, with a parent ahead of its children.
        if (o->name() == name) found = o;
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitScenes([&](GameObject* o) {
        if (o->CompareTag(tag)) found = o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    VisitScenes([&](GameObject* o) {
        if (o->CompareTag(tag)) found.push_back(o);
        return true;
    });
    return found;
}

void Destroy(GameObject* object) {
    if (object) Engine::Current().QueueDestroy(*object);
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    // A zero or negative delay skips the timer and queues the destruction directly.
    if (delay <= 0) return Destroy(object);
    // Scheduled on the transform so that it is dropped if the object goes first.
    object->transform()->Invoke(&Transform::DestroyOwner, delay, "Destroy");
}

void Destroy(Component* component) {
    if (!component) return;
    // The object and its other components keep plain pointers to the Transform, so it has to live
    // as long as they do.
    if (component == component->gameObject()->transform()) {
        Log::Error("a Transform cannot be destroyed; destroy its object '" + component->gameObject()->name() +
                   "'");
        return;
    }
    Engine::Current().QueueDestroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + object->name() + "' has a parent");
        return;
    }
    Engine& engine = Engine::Current();
    if (object->scene() == &engine.persistentScene()) return;
    // Detaching comes before SetSceneRecursive, since DetachFromOwner looks for the object in the
    // roots of its current scene_. The object itself does not move in memory, so `object` stays
    // valid.
    auto owned = object->DetachFromOwner();
    if (!owned) return;
    engine.persistentScene().roots.push_back(std::move(owned));
    object->SetSceneRecursive(&engine.persistentScene());
}

} // namespace platform
