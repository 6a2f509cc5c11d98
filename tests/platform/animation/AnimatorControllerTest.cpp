// Controller assets: every problem in a file is one line naming the file and the place in it, an
// animator with a broken controller does nothing, and the character's own controller holds what the
// game triggers and listens for.
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Animator.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <gmock/gmock.h>
#include <ostream>
#include <string>
#include <vector>

using namespace platform;
using ::testing::StartsWith;

namespace {

// Checks controller files from three sides. A table of faulty JSON texts goes straight to the
// parser, without an engine, and the start of each error message is compared. A second group
// writes files into a temporary assets folder and runs an engine over them, to see how animators
// and the loader behave with broken, missing and changed files. The last test loads the
// character's controller through the engine and checks the state, trigger and event names in it.
struct ErrorCase {
    const char* name;
    std::string json;
    const char* error; // after "Animation/Role.controller.json: "
    // Found by GoogleTest through argument lookup, so a failing case is printed by its name
    // instead of as raw bytes.
    friend void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }
};

// Smallest valid states, to be joined with commas into a list. A case built from them has just the
// one mistake it adds, and their position in the list gives the index in the expected message.
const std::string kA = R"({"name": "A", "clip": "a", "length": 1})";
const std::string kB = R"({"name": "B", "clip": "b", "length": 1.2})";

// A controller starting in A with these states and transitions.
std::string Controller(const std::string& states, const std::string& transitions = "") {
    // The default state is fixed to A, so a case about a wrong default writes its JSON in full.
    // With no transitions the key is left out altogether instead of being an empty list:
    // Controller("") gives {"defaultState": "A", "states": []}.
    return R"({"defaultState": "A", "states": [)" + states + "]" +
           (transitions.empty() ? "" : R"(, "transitions": [)" + transitions + "]") + "}";
}

class AnimatorControllerErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// A failed parse must give both halves of the result: no controller, not even a partly filled one,
// and a message that starts with the path passed in.
TEST_P(AnimatorControllerErrorTest, NamesTheFileAndThePlace) {
    const AnimatorControllerLoad load =
        ParseAnimatorController(GetParam().json, "Animation/Role.controller.json");
    EXPECT_FALSE(load.controller);
    // Only the start is compared, so a case may leave out the tail of a message, as
    // TrackValueNotAVector does by stopping at "expected".
    EXPECT_THAT(load.error, StartsWith(std::string("Animation/Role.controller.json: ") + GetParam().error));
}

// Indexes in the messages count from 0 and name the later culprit: with kA, kB, kA the duplicate
// is states[2], which points back to states[0]. Line and column count from 1: in BrokenJson the
// stray brace is the 13th character of the second line. Event and key times are seconds and are
// checked against the clip's length, so 1.4 fails in a 1.2 s clip. An exitTime is a share of the
// clip, where 1 is its end, so 1.5 is refused for a state that does not loop.
INSTANTIATE_TEST_SUITE_P(
    AnimatorControllerErrors, AnimatorControllerErrorTest,
    ::testing::Values(
        ErrorCase{"BrokenJson", "{\"defaultState\": \"A\",\n \"states\": [}",
                  "broken JSON at line 2, column 13: syntax error"},
        ErrorCase{"NotAnObject", "[1, 2]", "expected an object, found an array of 2 values"},
        ErrorCase{"UnknownKey", R"({"defaultState": "A", "states": [], "transition": []})",
                  "unknown field 'transition'; known fields: defaultState, states, transitions"},
        ErrorCase{"NoStates", Controller(""), "states: a controller needs at least one state"},
        ErrorCase{"StatesNotAList", R"({"defaultState": "A", "states": {}})",
                  "states: expected a list, found an object"},
        ErrorCase{"StateMissingClip", Controller(R"({"name": "A", "length": 1})"),
                  "states[0]: missing field 'clip'"},
        ErrorCase{"StateMisspeltKey", Controller(R"({"name": "A", "clip": "a", "lenght": 1})"),
                  "states[0]: unknown field 'lenght'; known fields: name, clip, length, loop, speed, events, "
                  "tracks"},
        ErrorCase{"LengthNotANumber", Controller(R"({"name": "A", "clip": "a", "length": "1"})"),
                  "states[0].length: expected a number, found a string"},
        ErrorCase{"LengthZero", Controller(R"({"name": "A", "clip": "a", "length": 0})"),
                  "states[0].length: must be greater than 0, found 0"},
        ErrorCase{"LoopNotAFlag", Controller(kA + R"(, {"name": "B", "clip": "b", "length": 1, "loop": 1})"),
                  "states[1].loop: expected true or false, found the number 1"},
        ErrorCase{"NegativeSpeed", Controller(R"({"name": "A", "clip": "a", "length": 1, "speed": -0.5})"),
                  "states[0].speed: must not be negative, found -0.5"},
        ErrorCase{"EmptyName", Controller(R"({"name": "", "clip": "a", "length": 1})"),
                  "states[0].name: must not be empty"},
        ErrorCase{"DuplicateName", Controller(kA + "," + kB + "," + kA),
                  "states[2].name: 'A' is already the name of states[0]"},
        ErrorCase{"ReservedName", Controller(R"({"name": "AnyState", "clip": "a", "length": 1})"),
                  "states[0].name: 'AnyState' is reserved for transitions from any state"},
        ErrorCase{"EventPastTheClip",
                  Controller(kA + "," + kB +
                             R"(, {"name": "C", "clip": "c", "length": 1.2,
                                   "events": [{"time": 1.4, "operation": "AttackEnd"}]})"),
                  "states[2].events[0]: time 1.4 is past the clip's length 1.2"},
        ErrorCase{"EventBeforeTheClip", Controller(R"({"name": "A", "clip": "a", "length": 1,
                                 "events": [{"time": 0.5, "operation": "Hit"}, {"time": -0.1, "operation": "Hit"}]})"),
                  "states[0].events[1]: time -0.1 is before the clip's start"},
        ErrorCase{
            "EventOperationNotAString",
            Controller(
                R"({"name": "A", "clip": "a", "length": 1, "events": [{"time": 0.5, "operation": 3}]})"),
            "states[0].events[0].operation: expected a string, found the number 3"},
        ErrorCase{"TrackPropertyUnknown", Controller(R"({"name": "A", "clip": "a", "length": 1,
                                 "tracks": [{"node": "Blade", "property": "colour", "keys": []}]})"),
                  "states[0].tracks[0].property: 'colour' is not one of position, rotation, scale"},
        ErrorCase{"TrackWithoutKeys", Controller(R"({"name": "A", "clip": "a", "length": 1,
                                 "tracks": [{"property": "scale", "keys": []}]})"),
                  "states[0].tracks[0].keys: a track needs at least one key"},
        ErrorCase{"TrackKeyPastTheClip", Controller(R"({"name": "A", "clip": "a", "length": 1,
                                 "tracks": [{"property": "position", "keys": [{"time": 2, "value": [0, 0, 0]}]}]})"),
                  "states[0].tracks[0].keys[0]: time 2 is outside the clip (0 to 1)"},
        ErrorCase{"TrackValueNotAVector", Controller(R"({"name": "A", "clip": "a", "length": 1,
                                 "tracks": [{"property": "position", "keys": [{"time": 0, "value": 3}]}]})"),
                  "states[0].tracks[0].keys[0].value: expected"},
        ErrorCase{"UnknownDefaultState", R"({"defaultState": "C", "states": [)" + kA + "," + kB + "]}",
                  "defaultState: no state named 'C'; states: A, B"},
        ErrorCase{"UnknownTargetState",
                  Controller(kA + "," + kB, R"({"from": "A", "trigger": "Go", "to": "B"},
                                               {"from": "A", "trigger": "Go", "to": "Bee"})"),
                  "transitions[1].to: no state named 'Bee'; states: A, B"},
        ErrorCase{"UnknownSourceState", Controller(kA, R"({"from": "Any", "trigger": "Go", "to": "A"})"),
                  "transitions[0].from: no state named 'Any'; states: A, AnyState"},
        ErrorCase{"TriggerAndExitTime",
                  Controller(kA, R"({"from": "A", "trigger": "Go", "exitTime": 1, "to": "A"})"),
                  "transitions[0]: needs either a 'trigger' or an 'exitTime', and not both"},
        ErrorCase{"NoCondition", Controller(kA, R"({"from": "A", "to": "A"})"),
                  "transitions[0]: needs either a 'trigger' or an 'exitTime', and not both"},
        ErrorCase{"TriggerNotAString", Controller(kA, R"({"from": "A", "trigger": true, "to": "A"})"),
                  "transitions[0].trigger: expected a string, found true"},
        ErrorCase{"ExitTimeFromAnyState", Controller(kA, R"({"from": "AnyState", "exitTime": 1, "to": "A"})"),
                  "transitions[0]: a transition from AnyState needs a trigger"},
        ErrorCase{"ExitTimeZero", Controller(kA, R"({"from": "A", "exitTime": 0, "to": "A"})"),
                  "transitions[0].exitTime: must be greater than 0, found 0"},
        ErrorCase{"ExitTimePastAClipThatDoesNotLoop",
                  Controller(kA, R"({"from": "A", "exitTime": 1.5, "to": "A"})"),
                  "transitions[0]: exitTime 1.5 is past the end of state 'A', which does not loop"},
        ErrorCase{"SecondExitTime", Controller(kA + "," + kB, R"({"from": "A", "exitTime": 1, "to": "B"},
                                               {"from": "A", "exitTime": 0.5, "to": "B"})"),
                  "transitions[1]: state 'A' already has an exit-time transition"}),
    testing_support::CaseName());

// An engine whose assets folder the test writes into.
class AnimatorControllerFileTest : public ::testing::Test {
protected:
    // The path is assigned once AddComponent has returned, so the animator has no controller at
    // creation and picks it up later. It is given without ".json", which the messages do include.
    Animator* AnimatorOn(const char* name, const char* controller) {
        Animator* animator = GameObject::Create(name)->AddComponent<Animator>();
        animator->controller = controller;
        return animator;
    }

    // Declaration order matters. The folders must exist before the engine is built from them, and
    // members are destroyed in reverse, so the engine goes first while its folders and the log
    // capture are still there.
    testing_support::TempDir assets, data;
    LogCapture log;
    Engine engine{testing_support::TestOptions(assets, data)};
};

// Two animators share the broken file and a third names a file that does not exist. The event at
// 1.5 s is an error although the state loops: looping does not stretch the 1 s clip.
TEST_F(AnimatorControllerFileTest, ABrokenControllerLogsOnceAndItsAnimatorsDoNothing) {
    assets.Write("Animation/Broken.controller.json", R"({"defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "idle", "length": 1, "loop": true,
         "events": [{"time": 1.5, "operation": "AttackEnd"}]}]})");
    Animator* first = AnimatorOn("First", "Animation/Broken.controller");
    Animator* second = AnimatorOn("Second", "Animation/Broken.controller");
    Animator* missing = AnimatorOn("Third", "Animation/Missing.controller");
    // Setting a trigger on an animator without a usable controller must have no effect either.
    first->SetTrigger("Idle");
    // Two seconds of frames, so that a message repeated by frame would push the count below above
    // 1.
    engine.RunFrames(120);

    // One line for two animators: the problem is reported for the file, not for its users.
    EXPECT_EQ(
        log.Count(
            "Animation/Broken.controller.json: states[0].events[0]: time 1.5 is past the clip's length 1"),
        1);
    EXPECT_TRUE(log.ContainsSubstring("Animation/Missing.controller.json: not found in "));
    // With no controller there is no current state, and both the state and the clip read as empty
    // strings, not as the default state named in the broken file.
    for (Animator* animator : {first, second, missing}) {
        EXPECT_EQ(animator->currentState(), "");
        EXPECT_EQ(animator->GetCurrentPose().clip, "");
    }
}

// The file is spoilt between two loads. A second read would fail to parse, so getting the same
// controller back shows that the first result was reused. Tests that need another controller at
// the same path therefore need a new engine.
TEST_F(AnimatorControllerFileTest, TheControllerIsReadOncePerApplication) {
    assets.Write("Animation/Test.controller.json",
                 R"({"defaultState": "A", "states": [{"name": "A", "clip": "a", "length": 1}]})");
    auto loaded = Resources::LoadAnimatorController("Animation/Test.controller");
    ASSERT_TRUE(loaded);
    assets.Write("Animation/Test.controller.json", "not JSON any more");
    // Compares the handles, so an equal but newly built controller would fail too.
    EXPECT_EQ(Resources::LoadAnimatorController("Animation/Test.controller"), loaded);
}

using AnimatorRoleControllerTest = testing_support::EngineTest;

// Uses the engine fixture's assets instead of a folder filled by the test, so renaming a state,
// trigger or event in the character's controller shows up here.
TEST_F(AnimatorRoleControllerTest, HasTheCharactersTriggersAndAttackEvents) {
    auto role = Resources::LoadAnimatorController("Animation/Role.controller");
    // On failure the first captured log line is printed, which normally carries the reason; the
    // check for an empty log keeps the message itself from indexing nothing.
    ASSERT_TRUE(role) << (log.lines().empty() ? "" : log.lines()[0].text);
    for (const char* name : {"Idle", "Run", "AtkRun", "Dance1", "Dance2"}) {
        // FindState gives an index, so 0 is a valid answer for the first state. The same name must
        // also serve as a trigger, because a state alone could not be reached by setting one.
        EXPECT_GE(role->FindState(name), 0) << name;
        EXPECT_TRUE(role->UsesTrigger(name)) << name;
    }
    // Lists the operation names of one state in the order in which the controller stores its
    // events. The state has to exist, since its index is used directly.
    auto operations = [&](const char* state) {
        std::vector<std::string> names;
        for (const AnimationEvent& e : role->states[role->FindState(state)].events)
            names.push_back(e.operation);
        return names;
    };
    // Compared as a whole list: the attack must start before it ends, and further events in this
    // clip would fail the test. The dances below may carry other events beside AttackEnd.
    EXPECT_EQ(operations("AtkRun"), (std::vector<std::string>{"AttackStart", "AttackEnd"}));
    // Dances chain: the character starts its next dance when a dance clip calls AttackEnd.
    EXPECT_THAT(operations("Dance1"), ::testing::Contains("AttackEnd"));
    EXPECT_THAT(operations("Dance2"), ::testing::Contains("AttackEnd"));
}

} // namespace
