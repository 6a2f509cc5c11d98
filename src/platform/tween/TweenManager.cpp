/*
 * Keeps the tween states and moves them on once per Advance. Add puts a state into a
 * creation-ordered list and an id map; Step begins it after its delay, applies the eased progress
 * and passes it to Finish when its loops run out. A tween that ends by itself or by a kill goes
 * through Remove, which takes it out of the map at once but only marks it dead in the list.
 */
#include "platform/tween/TweenManager.h"

#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace platform {
namespace {

// Callbacks may replace themselves; run a copy.
void Fire(const std::function<void()>& callback) {
    if (!callback) return;
    auto copy = callback;
    copy();
}

} // namespace

Tween TweenManager::Add(Ref<Object> target, std::unique_ptr<TweenTrack> track, float duration) {
    auto tween = std::make_unique<TweenState>();
    tween->id = nextId_++;
    tween->target = target;
    tween->track = std::move(track);
    tween->duration = std::max(0.0f, duration);
    // Created once this frame's pass has begun (tween callbacks, routines, late update): the pass
    // of the next frame is its first.
    const Engine* engine = Engine::CurrentOrNull();
    tween->firstFrame = Time::frameCount() + (engine && engine->inTweenPassOrLater() ? 1 : 0);
    // The state lives on the heap, so this pointer stays valid when the list grows and moves its
    // owners.
    live_[tween->id] = tween.get();
    tweens_.push_back(std::move(tween));
    return Tween(tweens_.back()->id);
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    const int64_t frame = Time::frameCount();
    advancing_ = true;
    // The size is read again on each turn because callbacks may append. The loop does reach such
    // new tweens, but their firstFrame holds them back until the next frame.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        TweenState& tween = *tweens_[i];
        if (tween.dead || tween.firstFrame > frame) continue;
        if (!tween.target) {
            Remove(tween, false);
            continue;
        }
        Step(tween, tween.unscaledTime ? unscaledDelta : scaledDelta);
    }
    advancing_ = false;

    std::vector<std::function<void()>> callbacks;
    // advancing_ is already false here, so a kill made by one of these callbacks runs its own
    // callback at once instead of joining this list. The dead entries are erased last to include
    // those kills.
    callbacks.swap(killCallbacksAfterPass_);
    for (auto& callback : callbacks)
        callback();
    std::erase_if(tweens_, [](const auto& tween) { return tween->dead; });
}

void TweenManager::Step(TweenState& tween, double delta) {
    if (!tween.started) {
        tween.delayLeft -= delta;
        if (tween.delayLeft > 0) return;
        // With a delay of 0.05 and steps of 0.02, the third step leaves -0.01, so the tween starts
        // 0.01 seconds in.
        delta = -tween.delayLeft; // the rest of this frame counts
        Begin(tween);
    }
    tween.elapsed += delta;
    // One long frame may span several loops: with duration 0.5, 3 loops and 1.2 elapsed, two loops
    // are counted, 0.2 remains and t is 0.4.
    while (tween.elapsed >= tween.duration) {
        if (tween.loops >= 0 && ++tween.loopsDone >= tween.loops) {
            Finish(tween);
            return;
        }
        if (tween.duration <= 0) break; // an endless loop of no length rests at its end
        tween.elapsed -= tween.duration;
    }
    const float t = tween.duration > 0 ? static_cast<float>(tween.elapsed / tween.duration) : 1.0f;
    tween.track->Apply(Eased(tween.track->fixedTiming() ? Ease::Linear : tween.ease, t));
    Fire(tween.onUpdate);
}

// The track must read its start value before Distance can be asked for. A distance of 6 at speed 3
// gives 2 seconds; a speed of 0 gives no duration, so the tween goes straight to its end.
void TweenManager::Begin(TweenState& tween) {
    tween.started = true;
    tween.track->Begin();
    if (tween.speedBased && !tween.track->fixedTiming()) {
        const float speed = tween.duration;
        tween.duration = speed > 0 ? tween.track->Distance() / speed : 0;
    }
}

void TweenManager::Finish(TweenState& tween) {
    if (!tween.target) {
        Remove(tween, false);
        return;
    }
    // Complete may arrive during the delay. A shake ends on its start value, which would still be
    // the default without this.
    if (!tween.started) Begin(tween);
    // Stops a Complete call from one of the callbacks below from entering Finish again. Either
    // callback may also kill the tween, hence the checks of dead.
    tween.completing = true;
    tween.track->ApplyEnd();
    Fire(tween.onUpdate);
    if (!tween.dead) Fire(tween.onComplete);
    if (!tween.dead) Remove(tween, true);
}

void TweenManager::Remove(TweenState& tween, bool runKillCallback) {
    tween.dead = true;
    live_.erase(tween.id);
    if (!runKillCallback || !tween.onKill) return;
    auto callback = std::move(tween.onKill);
    // A kill during the pass only marks the tween; its callback runs once the pass is over.
    if (advancing_)
        killCallbacksAfterPass_.push_back(std::move(callback));
    else
        callback();
}

TweenState* TweenManager::Find(uint64_t id) {
    auto it = live_.find(id);
    return it == live_.end() ? nullptr : it->second;
}

// An endless tween is refused by Complete, so it stops where it is even when complete is true.
void TweenManager::Kill(TweenState& tween, bool complete) {
    if (complete) Complete(tween);
    if (!tween.dead) Remove(tween, true);
}

void TweenManager::Complete(TweenState& tween) {
    if (!tween.dead && !tween.completing && tween.loops >= 0) Finish(tween);
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    // Callbacks may add tweens; those are not the ones asked for.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenState& tween = *tweens_[i];
        // A tween killed by the callback of an earlier one is dead when reached and is not
        // counted.
        if (tween.dead || tween.target.get() != target) continue;
        Kill(tween, complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll() {
    for (auto& tween : tweens_)
        tween->dead = true;
    live_.clear();
}

} // namespace platform
