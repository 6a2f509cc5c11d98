// Every live tween of one engine, advanced once a frame right after the update phase. The Engine
// owns the manager; a tween ends on completion, when killed, or silently once its target is gone.
#pragma once

#include "platform/object/Object.h"
#include "platform/tween/TweenEase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Tween;

// The property a tween changes. Begin reads the start value (when the delay ends); Apply sets the
// value for an eased progress; ApplyEnd sets the end value exactly.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    virtual void Begin() = 0;
    virtual void Apply(float progress) = 0;
    virtual void ApplyEnd() = 0;
    // How far the value travels from start to end, for speed-based tweens.
    virtual float Distance() const = 0;
    // Shakes keep their duration and linear segments whatever ease or speed is asked for.
    virtual bool fixedTiming() const { return false; }
};

struct TweenState {
    uint64_t id = 0;
    Ref<Object> target;
    std::unique_ptr<TweenTrack> track;
    float duration = 0; // the speed until it starts, when speed-based
    double delayLeft = 0;
    double elapsed = 0; // within the current loop
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1: forever
    int loopsDone = 0;
    bool speedBased = false;
    bool unscaledTime = false;
    bool started = false;
    bool completing = false;
    bool dead = false;
    int64_t firstFrame = 0; // the first frame whose pass advances it
    std::function<void()> onUpdate, onComplete, onKill;
};

class TweenManager {
public:
    Tween Add(Ref<Object> target, std::unique_ptr<TweenTrack> track, float duration);
    void Advance(float scaledDelta, float unscaledDelta);

    // The live tween with this id, or nullptr.
    TweenState* Find(uint64_t id);
    // Stops it where it is (kill callback only), or first jumps to the end as Complete does.
    void Kill(TweenState& tween, bool complete);
    // Jumps to the end: update and completion actions, then the kill callback. Endless loops never
    // complete.
    void Complete(TweenState& tween);
    // Every tween of the target; returns how many.
    int KillTweensOf(const Object* target, bool complete);
    // Drops every tween without callbacks: at shutdown their targets are already gone.
    void KillAll();

    size_t activeCount() const { return live_.size(); }

private:
    void Step(TweenState& tween, double delta);
    void Begin(TweenState& tween);
    void Finish(TweenState& tween);
    void Remove(TweenState& tween, bool runKillCallback);

    // Creation order. Dead entries stay until the end of the next pass, so that callbacks may kill
    // or create tweens at any point without invalidating the state being worked on.
    std::vector<std::unique_ptr<TweenState>> tweens_;
    std::unordered_map<uint64_t, TweenState*> live_;
    std::vector<std::function<void()>> killCallbacksAfterPass_;
    uint64_t nextId_ = 1;
    bool advancing_ = false;
};

} // namespace platform
