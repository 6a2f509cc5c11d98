// Reads and checks a controller document; the first problem ends the read with one line naming the
// file and the place: "Animation/Hero.controller.json: states[2].events[0]: time 1.4 is past the
// clip's length 1.2".
#include "platform/animation/AnimatorController.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/ObjectTreeReader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace platform {
namespace {

using Json = nlohmann::json;

// Accepted only as a transition's "from"; ReadState refuses it as a state's name, so the word
// cannot mean two things.
constexpr std::string_view kAnyState = "AnyState";

std::string Indexed(std::string_view name, size_t i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}
// Extends a place by one key: "states[2]" and "name" give "states[2].name". The root's place is
// empty, so its keys get no leading dot.
std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
}
// Shortest text that reads back as the same number, as a file would write it: 1.2, 1 (not 1.0).
std::string Number(double value) {
    // The JSON library writes a whole double with a trailing ".0", so 10.0 becomes 10 while 1.05
    // is left as it is.
    std::string text = Json(value).dump();
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    return text;
}

// Walks the document from the root down, passing along `where`, the place used in messages. A
// method that meets a problem stores it through Fail and returns false, and its callers return at
// once, so the first message survives. After a failure the controller is half filled and must be
// dropped. Use one reader and one empty controller per document, since states and transitions are
// appended.
class ControllerReader {
public:
    explicit ControllerReader(std::string file) : file_(std::move(file)) {}

    bool Read(const Json& root, AnimatorController& controller);
    const std::string& error() const { return error_; }

private:
    bool ReadState(const Json& j, const std::string& where, AnimatorState& state);
    bool ReadEvent(const Json& j, const std::string& where, const AnimatorState& state,
                   AnimationEvent& event);
    bool ReadTrack(const Json& j, const std::string& where, const AnimatorState& state,
                   AnimationTrack& track);
    bool ReadKey(const Json& j, const std::string& where, const AnimatorState& state, TrackKey& key);
    bool ReadTransition(const Json& j, const std::string& where, AnimatorController& controller);
    // Turns a state's name into its index; with anyState set, "AnyState" is accepted too and gives
    // -1.
    bool ReadStateName(const Json& j, const char* key, const std::string& where,
                       const AnimatorController& controller, bool anyState, int& index);

    // Each reads j[key]: a missing text or number is an error only when `required`, a missing flag
    // never is, a missing list always is.
    bool ReadText(const Json& j, const char* key, const std::string& where, std::string& out, bool required);
    bool ReadNumber(const Json& j, const char* key, const std::string& where, double& out, bool required);
    bool ReadFlag(const Json& j, const char* key, const std::string& where, bool& out);
    bool ReadList(const Json& j, const char* key, const std::string& where, const Json*& list);
    bool CheckObject(const Json& j, const std::string& where, std::initializer_list<std::string_view> known);
    bool Fail(const std::string& where, const std::string& problem);
    bool FailExpected(const std::string& where, std::string_view what, const Json& found);

    std::string file_;
    std::string error_;
};

// Builds the list for an error message, such as "Idle, AtkRun". An empty `names` marks the first
// entry, which works because ReadText refuses empty state names.
std::string StateNames(const AnimatorController& controller) {
    std::string names;
    for (const AnimatorState& s : controller.states)
        names += (names.empty() ? "" : ", ") + s.name;
    return names;
}

// States are read before the default state and the transitions, because both look names up in
// controller.states. A transition can therefore name any state, wherever it stands in the list.
bool ControllerReader::Read(const Json& root, AnimatorController& controller) {
    if (!CheckObject(root, "", {"defaultState", "states", "transitions"})) return false;
    controller.file = file_;

    const Json* states = nullptr;
    if (!ReadList(root, "states", "", states)) return false;
    // Animator indexes the default state without a check, so there has to be one.
    if (states->empty()) return Fail("states", "a controller needs at least one state");
    for (size_t i = 0; i < states->size(); ++i) {
        AnimatorState state;
        const std::string where = Indexed("states", i);
        if (!ReadState((*states)[i], where, state)) return false;
        // Checked before the state is added, or it would find itself. FindState returns the first
        // match, so a second state of the same name could never be reached.
        if (const int earlier = controller.FindState(state.name); earlier >= 0)
            return Fail(Join(where, "name"), Quote(state.name) + " is already the name of " +
                                                 Indexed("states", static_cast<size_t>(earlier)));
        // Added in file order with none skipped, so a state's index is also its position in the
        // file, as the messages assume.
        controller.states.push_back(std::move(state));
    }

    if (!ReadStateName(root, "defaultState", "", controller, false, controller.defaultState)) return false;

    // Asked first because ReadList treats a missing list as an error, while a controller may do
    // without transitions.
    if (!root.contains("transitions")) return true;
    const Json* transitions = nullptr;
    if (!ReadList(root, "transitions", "", transitions)) return false;
    for (size_t i = 0; i < transitions->size(); ++i)
        if (!ReadTransition((*transitions)[i], Indexed("transitions", i), controller)) return false;
    return true;
}

// The length is read and checked before the tracks and events, whose times are measured against
// it.
bool ControllerReader::ReadState(const Json& j, const std::string& where, AnimatorState& state) {
    if (!CheckObject(j, where, {"name", "clip", "length", "loop", "speed", "events", "tracks"})) return false;
    if (!ReadText(j, "name", where, state.name, true) || !ReadText(j, "clip", where, state.clip, true) ||
        !ReadNumber(j, "length", where, state.length, true) || !ReadFlag(j, "loop", where, state.loop) ||
        !ReadNumber(j, "speed", where, state.speed, false))
        return false;
    if (state.name == kAnyState)
        return Fail(Join(where, "name"), Quote(kAnyState) + " is reserved for transitions from any state");
    // Animator divides by the length to count passes and normalise time, so 0 must not get
    // through.
    if (state.length <= 0)
        return Fail(Join(where, "length"), "must be greater than 0, found " + Number(state.length));
    // Speed 0 is allowed and holds the state still; a negative one would run the clock backwards,
    // which Animator's event search does not handle.
    if (state.speed < 0)
        return Fail(Join(where, "speed"), "must not be negative, found " + Number(state.speed));

    if (j.contains("tracks")) {
        const Json* tracks = nullptr;
        if (!ReadList(j, "tracks", where, tracks)) return false;
        for (size_t i = 0; i < tracks->size(); ++i) {
            AnimationTrack track;
            if (!ReadTrack((*tracks)[i], Join(where, Indexed("tracks", i)), state, track)) return false;
            state.tracks.push_back(std::move(track));
        }
    }

    if (!j.contains("events")) return true;
    const Json* events = nullptr;
    if (!ReadList(j, "events", where, events)) return false;
    for (size_t i = 0; i < events->size(); ++i) {
        AnimationEvent event;
        if (!ReadEvent((*events)[i], Join(where, Indexed("events", i)), state, event)) return false;
        state.events.push_back(std::move(event));
    }
    // The file may list events in any order, but FireEvents stops at the first one past its range
    // and so needs them sorted. The stable sort makes events at the same time fire in file order.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return true;
}

bool ControllerReader::ReadTrack(const Json& j, const std::string& where, const AnimatorState& state,
                                 AnimationTrack& track) {
    if (!CheckObject(j, where, {"node", "property", "keys"})) return false;
    // Read without ReadText, which refuses empty text: here "" is a valid value and means the
    // animator's own object.
    if (auto node = j.find("node"); node != j.end()) {
        std::string error;
        if (!FieldTraits<std::string>::Read(*node, track.node, error))
            return Fail(Join(where, "node"), error);
    }
    std::string property;
    if (!ReadText(j, "property", where, property, true)) return false;
    if (property == "position")
        track.property = TrackProperty::Position;
    else if (property == "rotation")
        track.property = TrackProperty::Rotation;
    else if (property == "scale")
        track.property = TrackProperty::Scale;
    else
        return Fail(Join(where, "property"), Quote(property) + " is not one of position, rotation, scale");

    const Json* keys = nullptr;
    if (!ReadList(j, "keys", where, keys)) return false;
    // AnimationTrack::Sample reads the first or last key outside the keys' range, so an empty list
    // would leave it nothing to return.
    if (keys->empty()) return Fail(Join(where, "keys"), "a track needs at least one key");
    for (size_t i = 0; i < keys->size(); ++i) {
        TrackKey key;
        if (!ReadKey((*keys)[i], Join(where, Indexed("keys", i)), state, key)) return false;
        track.keys.push_back(key);
    }
    // Keys sharing a time keep their file order and make a jump. With two keys at 0.3, the track
    // moves towards the first one's value and takes the second's from 0.3 on.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const TrackKey& a, const TrackKey& b) { return a.time < b.time; });
    return true;
}

bool ControllerReader::ReadKey(const Json& j, const std::string& where, const AnimatorState& state,
                               TrackKey& key) {
    if (!CheckObject(j, where, {"time", "value"}) || !ReadNumber(j, "time", where, key.time, true))
        return false;
    // Both ends are allowed: in a clip of length 0.5, keys at 0 and 0.5 pass and one at 0.6 is
    // refused.
    if (key.time < 0 || key.time > state.length)
        return Fail(where,
                    "time " + Number(key.time) + " is outside the clip (0 to " + Number(state.length) + ")");
    auto value = j.find("value");
    if (value == j.end()) return Fail(where, "missing field " + Quote("value"));
    std::string error;
    if (!FieldTraits<Vector3>::Read(*value, key.value, error)) return Fail(Join(where, "value"), error);
    return true;
}

// Keeping times between 0 and the length, both included, means no event of one pass comes later
// than any event of the next. FireEvents relies on that when it stops at the first event past its
// range.
bool ControllerReader::ReadEvent(const Json& j, const std::string& where, const AnimatorState& state,
                                 AnimationEvent& event) {
    if (!CheckObject(j, where, {"time", "operation"}) || !ReadNumber(j, "time", where, event.time, true) ||
        !ReadText(j, "operation", where, event.operation, true))
        return false;
    if (event.time < 0) return Fail(where, "time " + Number(event.time) + " is before the clip's start");
    if (event.time > state.length)
        return Fail(where,
                    "time " + Number(event.time) + " is past the clip's length " + Number(state.length));
    return true;
}

// Must run after all the states are in place: it stores indexes into controller.states and adds
// the transition to the state it leaves.
bool ControllerReader::ReadTransition(const Json& j, const std::string& where,
                                      AnimatorController& controller) {
    if (!CheckObject(j, where, {"from", "to", "trigger", "exitTime"})) return false;
    // Once both names are read, a `from` of -1 can only mean AnyState, as an unknown name has
    // already failed.
    int from = -1, to = -1;
    if (!ReadStateName(j, "from", where, controller, true, from) ||
        !ReadStateName(j, "to", where, controller, false, to))
        return false;
    const bool byTrigger = j.contains("trigger"), byExit = j.contains("exitTime");
    // The two flags are equal when both keys are present and when neither is, so one test refuses
    // both cases.
    if (byTrigger == byExit) return Fail(where, "needs either a 'trigger' or an 'exitTime', and not both");

    if (byTrigger) {
        TriggerTransition transition{"", to};
        if (!ReadText(j, "trigger", where, transition.trigger, true)) return false;
        // Appending keeps file order, which is the order of preference: of two transitions on the
        // same trigger in one list, the first is taken.
        auto& list = from < 0 ? controller.fromAnyState : controller.states[from].onTrigger;
        list.push_back(std::move(transition));
        return true;
    }

    if (from < 0)
        return Fail(where, "a transition from AnyState needs a trigger: an exit time belongs to one state");
    AnimatorState& state = controller.states[from];
    ExitTransition transition{1, to};
    if (!ReadNumber(j, "exitTime", where, transition.normalizedTime, true)) return false;
    if (transition.normalizedTime <= 0)
        return Fail(Join(where, "exitTime"),
                    "must be greater than 0, found " + Number(transition.normalizedTime));
    // The clock of a state that does not loop stops at normalised time 1, so a later exit would
    // never come. A looping state may wait for 2.5, halfway through its third pass.
    if (!state.loop && transition.normalizedTime > 1)
        return Fail(where, "exitTime " + Number(transition.normalizedTime) + " is past the end of state " +
                               Quote(state.name) + ", which does not loop");
    // A state holds a single exit transition, so a second one is refused rather than replacing the
    // first.
    if (state.onExit)
        return Fail(where, "state " + Quote(state.name) + " already has an exit-time transition");
    state.onExit = transition;
    return true;
}

// An index of -1 comes back both for AnyState and for an unknown name; the return value tells them
// apart. Without anyState the word goes through FindState like any other name and fails, since no
// state can bear it.
bool ControllerReader::ReadStateName(const Json& j, const char* key, const std::string& where,
                                     const AnimatorController& controller, bool anyState, int& index) {
    std::string name;
    if (!ReadText(j, key, where, name, true)) return false;
    if (anyState && name == kAnyState) {
        index = -1;
        return true;
    }
    index = controller.FindState(name);
    if (index >= 0) return true;
    return Fail(Join(where, key), "no state named " + Quote(name) + "; states: " + StateNames(controller) +
                                      (anyState ? ", AnyState" : ""));
}

// A missing optional field leaves `out` untouched, so the default set by the struct stands. A
// field that is present but empty fails even when it is optional.
bool ControllerReader::ReadText(const Json& j, const char* key, const std::string& where, std::string& out,
                                bool required) {
    auto it = j.find(key);
    // Fail returns false, so this one expression both records the error and gives the result.
    if (it == j.end()) return !required || Fail(where, "missing field " + Quote(key));
    std::string error;
    if (!FieldTraits<std::string>::Read(*it, out, error)) return Fail(Join(where, key), error);
    if (out.empty()) return Fail(Join(where, key), "must not be empty");
    return true;
}

bool ControllerReader::ReadNumber(const Json& j, const char* key, const std::string& where, double& out,
                                  bool required) {
    auto it = j.find(key);
    if (it == j.end()) return !required || Fail(where, "missing field " + Quote(key));
    // The type is asked first because get<double> throws on text. Non-finite values are refused
    // since a NaN would slip through the callers' range checks, where every comparison with it is
    // false.
    if (!it->is_number() || !std::isfinite(it->get<double>()))
        return FailExpected(Join(where, key), "a number", *it);
    out = it->get<double>();
    return true;
}

bool ControllerReader::ReadFlag(const Json& j, const char* key, const std::string& where, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    std::string error;
    return FieldTraits<bool>::Read(*it, out, error) || Fail(Join(where, key), error);
}

// Hands back a pointer into the parsed document, not a copy, so the document must outlive its use.
bool ControllerReader::ReadList(const Json& j, const char* key, const std::string& where, const Json*& list) {
    auto it = j.find(key);
    if (it == j.end()) return Fail(where, "missing field " + Quote(key));
    if (!it->is_array()) return FailExpected(Join(where, key), "a list", *it);
    list = &*it;
    return true;
}

// Called first by the readers of objects, so a value of the wrong type is reported as such and not
// as a missing field. Unknown keys are errors too: a misspelt "lop" fails instead of quietly
// leaving the state without its loop.
bool ControllerReader::CheckObject(const Json& j, const std::string& where,
                                   std::initializer_list<std::string_view> known) {
    if (!j.is_object()) return FailExpected(where, "an object", j);
    const std::string unknown = UnknownFieldMessage(j, known);
    return unknown.empty() || Fail(where, unknown);
}

// Returns false so that callers can write `return Fail(...)`. A length of 0 in the second state
// gives the file's name, then "states[1].length: must be greater than 0, found 0"; an empty place
// is left out along with its colon.
bool ControllerReader::Fail(const std::string& where, const std::string& problem) {
    error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + problem;
    return false;
}

bool ControllerReader::FailExpected(const std::string& where, std::string_view what, const Json& found) {
    std::string problem;
    ExpectedButFound(problem, what, found);
    return Fail(where, problem);
}

} // namespace

// Text that is not valid JSON fails before the reader is made. If the reader fails, the
// half-filled controller is discarded with it, so callers get a fully checked controller or none.
// It can be changed only in here, as the result holds it as const.
AnimatorControllerLoad ParseAnimatorController(std::string_view text, std::string_view file) {
    Json root;
    std::string error;
    if (!ParseJson(text, std::string(file), root, error)) return {nullptr, error};
    ControllerReader reader{std::string(file)};
    auto controller = std::make_shared<AnimatorController>();
    if (!reader.Read(root, *controller)) return {nullptr, reader.error()};
    return {std::move(controller), ""};
}

} // namespace platform
