// Tweens as game code makes them: Tweens::Move(transform, end, 0.5f).SetEase(Ease::Linear). A Tween
// is a small handle that may be kept across frames; once its tween has ended, every call on it
// does nothing. Tweens end exactly on their end value and die silently with their target.
#pragma once

#include "platform/object/Object.h"
#include "platform/tween/TweenEase.h"
#include "platform/tween/TweenManager.h"
#include "platform/util/Math.h"

#include <cstdint>
#include <functional>

namespace platform {

class Component;
class Transform;

class Tween {
public:
    Tween() = default; // refers to no tween

    // Before the tween starts: game-time seconds before it reads its start value and moves.
    Tween SetDelay(float seconds) const;
    Tween SetEase(Ease ease) const;
    // Before the tween starts: reads the duration given at creation as units (or degrees) per second.
    Tween SetSpeedBased(bool speedBased = true) const;
    // Real time instead of game time: keeps running while the time scale is 0.
    Tween SetUpdate(bool unscaledTime) const;
    // Plays this many times from the start; -1 forever.
    Tween SetLoops(int loops) const;
    Tween OnUpdate(std::function<void()> action) const;
    // Once, when the last loop ends; never for endless loops.
    Tween OnComplete(std::function<void()> action) const;
    // Whenever the tween ends, except when its target is destroyed.
    Tween OnKill(std::function<void()> action) const;

    // complete = false stops it where it is; true first jumps to the end as Complete does.
    void Kill(bool complete = false) const;
    void Complete() const;
    bool IsActive() const;
    // Nothing pauses a tween, so a live one is playing.
    bool IsPlaying() const { return IsActive(); }

private:
    friend class TweenManager;
    explicit Tween(uint64_t id) : id_(id) {}
    TweenState* state() const;

    uint64_t id_ = 0;
};

namespace Tweens {

Tween Move(Ref<Transform> target, const Vector3& end, float duration);
Tween LocalMove(Ref<Transform> target, const Vector3& end, float duration);
Tween Scale(Ref<Transform> target, const Vector3& end, float duration);
Tween Scale(Ref<Transform> target, float end, float duration);
// Euler angles in degrees, each axis turning the shortest way.
Tween Rotate(Ref<Transform> target, const Vector3& endEuler, float duration);
Tween LocalRotate(Ref<Transform> target, const Vector3& endEuler, float duration);
// Shakes the local position around where it is when the shake starts, and returns there.
// vibrato: shakes per second; randomness: degrees of spread between one shake and the next.
Tween ShakePosition(Ref<Transform> target, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
// Any float of a component, such as a fill amount or an alpha.
Tween To(Ref<Component> target, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration);

// Every tween of the target; returns how many were killed.
int Kill(const Object* target, bool complete = false);

} // namespace Tweens

} // namespace platform
