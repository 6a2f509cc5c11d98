/*
 * Forwards a component's everyday questions to its GameObject and its routines and delayed calls
 * to the current engine's schedulers, passing itself as the owner. Only enabling has logic of its
 * own. SetEnabled shares the awoken_, enableCalled_ and started_ flags with GameObject's
 * activation and deactivation, so whichever of them gets to a hook first stops the others from
 * repeating it.
 */
#include "platform/object/Component.h"

#include "platform/frame/Engine.h"
#include "platform/frame/InvokeScheduler.h"
#include "platform/frame/RoutineScheduler.h"
#include "platform/object/GameObject.h"
#include "platform/object/InterfaceRevision.h"

namespace platform {

const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    InterfaceRevision::Bump();
    Engine& engine = Engine::Current();
    if (enabled) engine.MayRun(*this);
    // With the object hidden, a build in progress or Awake still to come, only the flag changes;
    // GameObject::RunActivation reads enabled_ when it reaches the component.
    if (!gameObject_->activeInHierarchy() || engine.building() || !awoken_) return;
    if (enabled) {
        if (!enableCalled_) {
            // Set before the hook runs, so an OnEnable that disables its own component finds the
            // flag true and gets the matching OnDisable.
            enableCalled_ = true;
            OnEnable();
        }
        if (!started_) engine.QueueStart(*this);
    } else if (enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

uint64_t Component::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(uint64_t id) {
    Engine::Current().routines().Stop(id);
}
void Component::StopAllRoutines() {
    Engine::Current().routines().StopAll(*this);
}

void Component::ScheduleInvoke(std::function<void(Component&)> call, float delay, float interval,
                               std::string name) {
    Engine::Current().invokes().Schedule(*this, std::move(call), delay, interval, std::move(name));
}
void Component::CancelInvoke(std::string_view name) {
    Engine::Current().invokes().Cancel(*this, name);
}
void Component::CancelInvoke() {
    Engine::Current().invokes().CancelAll(*this);
}
bool Component::IsInvoking(std::string_view name) const {
    return Engine::Current().invokes().IsScheduled(*this, name);
}

} // namespace platform
