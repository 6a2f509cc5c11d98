// An animation controller asset: the states of one animated model, the transitions between them and
// the events its clips raise. Loaded once per application and shared by every Animator naming it;
// it never changes once loaded, and everything in it has been checked.
//
//   {"defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Hero_Idle", "length": 1.0, "loop": true},
//               {"name": "AtkRun", "clip": "Hero_AtkRun", "length": 0.8, "loop": true, "speed": 1.2,
//                "events": [{"time": 0.3, "operation": "AttackStart"}, {"time": 0.8, "operation":
//                "AttackEnd"}]},
//               {"name": "Jump", "clip": "Hero_Jump", "length": 0.5}],
//    "transitions": [{"from": "AnyState", "trigger": "AtkRun", "to": "AtkRun"},
//                    {"from": "Idle", "trigger": "Jump", "to": "Jump"},
//                    {"from": "Jump", "exitTime": 1, "to": "Idle"}]}
//
// A state may also move parts of the model: "tracks": [{"node": "Blade", "property": "position",
// "keys": [{"time": 0, "value": [0, -1, 0]}, {"time": 0.3, "value": [0, 0, 0]}]}] sets the named
// child's local position ("rotation": Euler degrees, "scale") by linear interpolation between keys,
// held before the first and after the last; "node" is a path below the animator's object, "" (the
// default) the object itself.
//
// "loop" defaults to false, "speed" (a multiplier of the clip's rate) to 1, "events", "tracks" and
// "transitions" to none. A transition waits for a trigger, or for the state's normalised time to
// reach "exitTime" (1 = the end of one pass of the clip; 2 = two passes of a looping clip); "from"
// names a state, or "AnyState" for a trigger honoured whatever state is playing.
#pragma once

#include "platform/util/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AnimationEvent {
    double time = 0; // seconds into the clip
    std::string operation;
};

enum class TrackProperty { Position, Rotation, Scale };

struct TrackKey {
    double time = 0; // seconds into the clip
    Vector3 value{0, 0, 0};
};

struct AnimationTrack {
    std::string node; // path below the animator's object; "" is the object itself
    TrackProperty property = TrackProperty::Position;
    std::vector<TrackKey> keys; // sorted by time, at least one

    Vector3 Sample(double clipTime) const;
};

struct TriggerTransition {
    std::string trigger;
    int to = 0; // state index
};

struct ExitTransition {
    double normalizedTime = 1;
    int to = 0;
};

struct AnimatorState {
    std::string name;
    std::string clip;
    double length = 0; // seconds, at speed 1
    bool loop = false;
    double speed = 1;
    std::vector<AnimationEvent> events; // sorted by time
    std::vector<AnimationTrack> tracks;
    std::vector<TriggerTransition> onTrigger; // in file order
    std::optional<ExitTransition> onExit;
};

struct AnimatorController {
    std::string file; // "Animation/Hero.controller.json", for messages
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<TriggerTransition> fromAnyState; // in file order; tried before the state's own

    int FindState(std::string_view name) const; // -1 when there is none
    bool UsesTrigger(std::string_view trigger) const;
};

// A controller, or why it could not be loaded: one line naming the file and the place in it.
struct AnimatorControllerLoad {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
};

// Reads a controller from text; `file` names it in errors. Not cached.
AnimatorControllerLoad ParseAnimatorController(std::string_view text, std::string_view file);

namespace Resources {
// The controller at a resource path ("Animation/Hero.controller"), loaded once per application;
// nullptr after one error line when it is missing or broken (and silently on later calls).
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path);
} // namespace Resources

} // namespace platform
