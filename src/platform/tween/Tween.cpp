/*
 * Turns calls on a small id-holding handle into changes of the state that the engine's tween
 * manager owns, and builds the tracks new tweens run on. Each setter looks its tween up afresh,
 * writes to the state if it is still live and returns a copy of the handle, so a chain carries on
 * harmlessly after the tween has ended. The factory functions wrap a target's accessors in a track
 * and pass it to the manager, which reads the start value only when the tween starts. Settings
 * that shape the start are therefore ignored after that point.
 */
#include "platform/tween/Tween.h"

#include "platform/frame/Engine.h"
#include "platform/object/Transform.h"
#include "platform/tween/TweenTracks.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

// Looked up on every call rather than cached, because the manager frees ended states and a kept
// pointer would dangle. Id 0 marks the default handle; the manager hands out ids from 1.
TweenState* Tween::state() const {
    Engine* engine = Engine::CurrentOrNull();
    return engine && id_ ? engine->tweens().Find(id_) : nullptr;
}

Tween Tween::SetDelay(float seconds) const {
    // Step counts whatever lies below zero as time already played, so an unclamped delay of -1
    // would start the tween a full second in.
    if (TweenState* s = state(); s && !s->started) s->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenState* s = state()) s->ease = ease;
    return *this;
}

Tween Tween::SetSpeedBased(bool speedBased) const {
    // Begin reads this flag once, when it turns the speed into a duration, so a later change could
    // have no effect.
    if (TweenState* s = state(); s && !s->started) s->speedBased = speedBased;
    return *this;
}

Tween Tween::SetUpdate(bool unscaledTime) const {
    if (TweenState* s = state()) s->unscaledTime = unscaledTime;
    return *this;
}

Tween Tween::SetLoops(int loops) const {
    // 0 becomes 1 and -5 becomes -1. The count may change while the tween runs: if it drops below
    // the loops already done, the tween finishes at the end of the current loop.
    if (TweenState* s = state()) s->loops = loops < 0 ? -1 : std::max(1, loops);
    return *this;
}

// A tween has one slot for each kind of action, so a second call replaces the first action instead
// of adding to it.
Tween Tween::OnUpdate(std::function<void()> action) const {
    if (TweenState* s = state()) s->onUpdate = std::move(action);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> action) const {
    if (TweenState* s = state()) s->onComplete = std::move(action);
    return *this;
}

Tween Tween::OnKill(std::function<void()> action) const {
    if (TweenState* s = state()) s->onKill = std::move(action);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenState* s = state()) Engine::Current().tweens().Kill(*s, complete);
}

void Tween::Complete() const {
    if (TweenState* s = state()) Engine::Current().tweens().Complete(*s);
}

bool Tween::IsActive() const {
    // A tween still waiting out its delay counts as active, and so does one running its completion
    // action. Inside its own kill action it no longer does.
    return state() != nullptr;
}

namespace Tweens {
namespace {

// Takes a callable instead of a finished track, so that nothing is built for a missing target; the
// caller then gets an empty handle that it can chain on as usual.
template <class MakeTrack>
Tween Create(std::string_view kind, Ref<Object> target, float duration, MakeTrack makeTrack) {
    if (!target) {
        Log::Warning("Tweens::" + std::string(kind) + ": the target is missing or destroyed; no tween made");
        return {};
    }
    return Engine::Current().tweens().Add(target, makeTrack(), duration);
}

} // namespace

Tween Move(Ref<Transform> target, const Vector3& end, float duration) {
    return Create("Move", target, duration, [t = target.get(), end] {
        return std::make_unique<ValueTrack<Vector3>>([t] { return t->position(); },
                                                     [t](Vector3 p) { t->SetPosition(p); }, end);
    });
}

Tween LocalMove(Ref<Transform> target, const Vector3& end, float duration) {
    return Create("LocalMove", target, duration, [t = target.get(), end] {
        return std::make_unique<ValueTrack<Vector3>>([t] { return t->localPosition(); },
                                                     [t](Vector3 p) { t->SetLocalPosition(p); }, end);
    });
}

Tween Scale(Ref<Transform> target, const Vector3& end, float duration) {
    return Create("Scale", target, duration, [t = target.get(), end] {
        return std::make_unique<ValueTrack<Vector3>>([t] { return t->localScale(); },
                                                     [t](Vector3 s) { t->SetLocalScale(s); }, end);
    });
}

Tween Scale(Ref<Transform> target, float end, float duration) {
    // The argument is a vector, so this picks the overload above and does not call itself.
    return Scale(target, Vector3(end), duration);
}

// Reads angles but writes a quaternion: the track interpolates each axis in degrees and converts
// the result at every step.
Tween Rotate(Ref<Transform> target, const Vector3& endEuler, float duration) {
    return Create("Rotate", target, duration, [t = target.get(), endEuler] {
        return std::make_unique<RotationTrack>([t] { return t->eulerAngles(); },
                                               [t](const Quaternion& q) { t->SetRotation(q); }, endEuler);
    });
}

Tween LocalRotate(Ref<Transform> target, const Vector3& endEuler, float duration) {
    return Create("LocalRotate", target, duration, [t = target.get(), endEuler] {
        return std::make_unique<RotationTrack>([t] { return t->localEulerAngles(); },
                                               [t](const Quaternion& q) { t->SetLocalRotation(q); },
                                               endEuler);
    });
}

// The duration goes to the track as well as to the tween, because the track derives its number of
// shakes from it. The offsets come from the shared generator during this call, so making a shake
// advances that generator's sequence.
Tween ShakePosition(Ref<Transform> target, float duration, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Create("ShakePosition", target, duration, [=, t = target.get()] {
        return std::make_unique<ShakeTrack>([t] { return t->localPosition(); },
                                            [t](Vector3 p) { t->SetLocalPosition(p); }, Random::Shared(),
                                            duration, strength, vibrato, randomness, fadeOut);
    });
}

Tween To(Ref<Component> target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration) {
    // Capturing by reference works because Create runs the lambda before it returns, and the
    // accessors are then moved into the track.
    return Create("To", target, duration, [&getter, &setter, end] {
        return std::make_unique<ValueTrack<float>>(std::move(getter), std::move(setter), end);
    });
}

int Kill(const Object* target, bool complete) {
    return Engine::Current().tweens().KillTweensOf(target, complete);
}

} // namespace Tweens
} // namespace platform
