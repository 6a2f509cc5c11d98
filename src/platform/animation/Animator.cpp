/*
 * Plays one controller state at a time on a clock, time_, that runs on through the passes of a
 * looping clip. SetTrigger, Play, OnEnable and Update go through Bind first, which reloads when
 * the controller path has changed. Update then settles triggers, lets Advance move the clock and
 * fire events, and poses nodes from the tracks. State changes all pass through Enter, whose
 * entries_ count tells FireEvents that an operation it called has switched the state.
 */
#include "platform/animation/Animator.h"

#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTraits.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Exit time of a state without an exit transition: infinity is never the smallest value in
// Advance, and the test for having reached the exit stays false.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Bound the work of one frame when clips are absurdly short for the speed they play at (a chain
// of exit-time transitions through tiny clips, or thousands of loops): the rest of such a frame is
// dropped rather than freezing the game.
constexpr int kMaxStatesPerFrame = 8;
constexpr int kMaxPassesPerFrame = 256;

} // namespace

// Without a loaded controller there is nothing to check the name against, so the trigger is kept
// for a controller set later. A name is held once however often it is set, so one transition uses
// it up.
void Animator::SetTrigger(std::string_view name) {
    if (Bind() && !controller_->UsesTrigger(name))
        return WarnOnce("trigger " + std::string(name), this->name() + ": " + controller_->file +
                                                            " has no transition on trigger " + Quote(name));
    if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers_, name);
}

// Restarts the state even when it is already playing, unlike an AnyState transition.
void Animator::Play(std::string_view stateName) {
    if (!Bind())
        return WarnOnce("play " + std::string(stateName), name() + ": cannot play " + Quote(stateName) +
                                                              ": the animator has no controller loaded");
    const int state = controller_->FindState(stateName);
    if (state < 0)
        return WarnOnce("play " + std::string(stateName),
                        name() + ": " + controller_->file + " has no state " + Quote(stateName) + " to play");
    Enter(state);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return controller_ ? controller_->states[state_].name : none;
}

float Animator::normalizedTime() const {
    return controller_ ? static_cast<float>(time_ / controller_->states[state_].length) : 0.0f;
}

// For a looping clip of length 0.8 at time_ 2.0, passes is 2.5 and the pose time 0.5; a clip that
// does not loop gives 1. The controller reader refuses lengths of 0 or less, so the division
// holds.
AnimatorPose Animator::GetCurrentPose() const {
    if (!controller_) return {};
    const AnimatorState& state = controller_->states[state_];
    const double passes = time_ / state.length;
    return {state.clip, static_cast<float>(state.loop ? passes - std::floor(passes) : std::min(passes, 1.0))};
}

void Animator::OnEnable() {
    // When Bind has just loaded the controller it has entered the default state already; entering
    // it again only resets the same values.
    if (Bind()) Enter(controller_->defaultState);
}

void Animator::Update() {
    if (!Bind()) return;
    TakeTriggeredTransition();
    Advance(static_cast<double>(Time::deltaTime()) * std::max(0.0f, speed));
    // An event fired by Advance may have disabled the animator or hidden its object; the nodes
    // then keep their last pose.
    if (isActiveAndEnabled()) ApplyTracks();
}

bool Animator::Bind() {
    if (controller != boundPath_) {
        // Recorded before the load, so a path that fails is not tried again on every update, only
        // after controller changes.
        boundPath_ = controller;
        controller_ = controller.empty() ? nullptr : Resources::LoadAnimatorController(controller);
        if (!controller_) return false;
        // Room for every trigger the controller knows, so that setting them allocates nothing.
        size_t transitions = controller_->fromAnyState.size();
        for (const AnimatorState& state : controller_->states)
            transitions += state.onTrigger.size();
        triggers_.reserve(transitions);
        // state_ still holds an index into the previous controller, so it must be reset before
        // anything reads the new one's states.
        Enter(controller_->defaultState);
    }
    return controller_ != nullptr;
}

// entries_ changes even when the same state is entered again, which comparing state_ would miss.
void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    startDue_ = true;
    ++entries_;
}

// The first transition in list order whose trigger is set wins, whatever order the triggers were
// set in. An AnyState transition into the playing state still counts as taken, so the state's own
// list is not tried in that update.
void Animator::TakeTriggeredTransition() {
    auto take = [this](const std::vector<TriggerTransition>& transitions, bool fromAnyState) {
        for (const TriggerTransition& transition : transitions) {
            auto set = std::find(triggers_.begin(), triggers_.end(), transition.trigger);
            if (set == triggers_.end()) continue;
            triggers_.erase(set);
            if (!fromAnyState || transition.to != state_) Enter(transition.to);
            return true;
        }
        return false;
    };
    if (!triggers_.empty() && !take(controller_->fromAnyState, true))
        take(controller_->states[state_].onTrigger, false);
}

// Spends the frame's seconds state by state. With 0.2 s left, time_ 0.9, length 1, speed 2 and an
// exit at 1, the clock would reach 1.3 but stops at 1.0; that costs 0.05 s, and the next state
// plays the other 0.15 s.
void Animator::Advance(double seconds) {
    for (int hop = 0; hop < kMaxStatesPerFrame && seconds > 0; ++hop) {
        const AnimatorState& state = controller_->states[state_];
        // Speed 0 freezes the state before any event fires, even one at 0, and keeps the division
        // below from dividing by zero.
        if (state.speed == 0) return;
        const double exitAt = state.onExit ? state.onExit->normalizedTime * state.length : kNever;
        const double from = time_;
        // A clip that does not loop stops at its length; on later frames from equals to, so its
        // last events do not fire again.
        const double end = state.loop ? from + kMaxPassesPerFrame * state.length : state.length;
        const double to = std::min({from + seconds * state.speed, end, exitAt});
        // time_ moves only after the events: if an operation entered another state, that state's
        // time of 0 must not be overwritten.
        if (!FireEvents(state, from, to)) return;
        time_ = to;
        if (!state.onExit || to < exitAt) return;
        // The rest of the frame plays in the next state.
        seconds -= (to - from) / state.speed;
        Enter(state.onExit->to);
    }
}

// Covers times after from up to and including to, plus from itself on the state's first advance,
// so an event on a frame boundary fires once. For a looping clip of length 0.8 going from 0.7 to
// 1.0, passes is 2: an event at 0.1 is skipped at 0.1 and fires at 0.9.
bool Animator::FireEvents(const AnimatorState& state, double from, double to) {
    const bool includeFrom = startDue_;
    startDue_ = false;
    if (state.events.empty()) return true;
    const uint32_t entry = entries_;
    // Starting one pass early catches an event at the very end of the previous pass whose time,
    // rounded, lands just after `from`.
    const double firstPass = state.loop ? std::max(0.0, std::floor(from / state.length) - 1) : 0;
    const int passes = state.loop ? static_cast<int>(std::floor(to / state.length) - firstPass) + 1 : 1;
    for (int k = 0; k < passes; ++k) {
        const double pass = firstPass + k;
        for (const AnimationEvent& event : state.events) {
            const double at = pass * state.length + event.time;
            if (at > to) return true; // events are in time order, and later passes come later still
            if (at < from || (at == from && !includeFrom)) continue;
            CallOperation(state, event.operation);
            if (entries_ != entry || !isActiveAndEnabled()) return false;
        }
    }
    return true;
}

void Animator::ApplyTracks() {
    const AnimatorState& state = controller_->states[state_];
    if (state.tracks.empty()) return;
    // At exactly the clip's length a looping clip samples time 0, while one that does not loop
    // holds its end.
    const double clipTime = state.loop ? std::fmod(time_, state.length) : std::min(time_, state.length);
    for (const AnimationTrack& track : state.tracks) {
        Transform* node = track.node.empty() ? transform() : transform()->Find(track.node);
        if (!node) {
            WarnOnce("node " + track.node, name() + ": animation track of state " + Quote(state.name) +
                                               " in " + controller_->file + ": no node " + Quote(track.node));
            continue;
        }
        const Vector3 value = track.Sample(clipTime);
        switch (track.property) {
        case TrackProperty::Position:
            node->SetLocalPosition(value);
            break;
        case TrackProperty::Rotation:
            node->SetLocalEulerAngles(value);
            break;
        case TrackProperty::Scale:
            node->SetLocalScale(value);
            break;
        }
    }
}

void Animator::CallOperation(const AnimatorState& state, const std::string& operation) {
    // By index, counted first: an operation may add components, and removals wait for the frame's flush.
    const auto& components = gameObject()->components();
    const size_t count = components.size();
    bool received = false;
    // The |= goes on calling after the first component that has the operation.
    for (size_t i = 0; i < count && i < components.size(); ++i)
        received |= ComponentRegistry::CallMethod(*components[i], operation);
    if (!received)
        WarnOnce("operation " + operation, name() + ": animation event " + Quote(operation) + " of state " +
                                               Quote(state.name) + " in " + controller_->file +
                                               ": no component on the object has an operation of that name");
}

// Keys carry the kind of problem, so a trigger and a state of the same name warn separately. They
// are kept when the controller changes.
void Animator::WarnOnce(const std::string& key, const std::string& text) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warning(text);
}

} // namespace platform
