// Plays an animation controller asset on its object: one state at a time, switched by named
// triggers and exit times, raising the clips' events as playback passes them. Runs in the Update
// phase on game time (Time::deltaTime × speed × the state's own speed), so a headless run animates
// exactly as the window does. A disabled animator, or one on a hidden object, neither advances nor
// raises events; enabling it again (component or object) restarts the controller's default state,
// as a pooled character handed out again expects. Triggers already set are kept across that.
//
// Triggers: a trigger stays set until a transition takes it (or ResetTrigger clears it), so one set
// while no transition out of the playing state uses it waits for a state that has one. Each update
// takes at most one trigger transition, the AnyState ones first, before advancing. A transition
// from AnyState into the state already playing takes its trigger and leaves the clip running, so a
// trigger set every frame ("Idle" while a character has no target) does not pin the clip at its
// start. A trigger no transition of the controller uses is refused with one warning.
//
// Tracks of the playing state set their nodes' local pose after each update; a node missing from
// the model is skipped with one warning.
//
// Events call the named operation (a Method registered with ComponentRegistry) on every component
// of the animator's object that has one, enabled or not; with no such component, one warning per
// name per animator. Each event fires once per pass of the clip, in time order, however many passes
// one frame covers: an event at 0 fires as the state starts, one at the clip's length as a pass
// ends. An event that changes the state (Play, re-enabling) or stops the animator (disabling it,
// hiding its object) ends the frame's playback there.
#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/object/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the renderer poses a model with.
struct AnimatorPose {
    std::string_view clip;    // empty without a controller; valid while the animator lives
    float normalizedTime = 0; // 0 to 1 within the current pass of the clip
};

class Animator : public Component {
public:
    // Resource path of the controller ("Animation/Hero.controller"). Loaded when the animator is
    // enabled, and again at its next update or call after it changes.
    std::string controller;
    // Playback rate; negative plays as 0.
    float speed = 1;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Switches to the named state at its start, whatever the transitions say.
    void Play(std::string_view stateName);

    // "" while no controller is loaded.
    const std::string& currentState() const;
    // Time in the current state over its clip's length: past 1 after a looping clip's first pass,
    // held at 1 at the end of one that does not loop.
    float normalizedTime() const;
    AnimatorPose GetCurrentPose() const;

    void OnEnable() override;
    void Update() override;

private:
    // Loads the controller named by `controller` when that changed; false while there is none.
    bool Bind();
    void Enter(int state);
    void TakeTriggeredTransition();
    void Advance(double seconds);
    // Fires the state's events between two clip times (both counting every pass); false when an
    // event changed the state or stopped the animator.
    bool FireEvents(const AnimatorState& state, double from, double to);
    void ApplyTracks();
    void CallOperation(const AnimatorState& state, const std::string& operation);
    void WarnOnce(const std::string& key, const std::string& text);

    std::shared_ptr<const AnimatorController> controller_;
    std::string boundPath_;
    int state_ = 0;
    double time_ = 0;       // seconds into the clip since the state started, every pass counted
    bool startDue_ = false; // the state has not advanced yet: events at 0 are still to fire
    uint32_t entries_ = 0;  // changes with every state entered
    std::vector<std::string> triggers_;
    std::vector<std::string> warned_;
};

} // namespace platform
