// Animator playback on the headless frame clock (1/60 s): triggers, exit times, clip events at their
// frames, playback speed, and what a disabled or hidden animator does.
#include "platform/animation/Animator.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Prefab.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Records each operation a clip calls as "Name@frame".
class EventLog : public Component {
public:
    // Calls stay in the order they arrive, so comparing the whole list checks order, frame and
    // number of calls at once.
    std::vector<std::string> calls;
    void AttackStart() { Record("AttackStart"); }
    void AttackEnd() { Record("AttackEnd"); }

private:
    // The frame number is read when the clip makes the call, so the text shows the frame in which
    // the event fired, for example "AttackStart@7".
    void Record(const char* what) { calls.push_back(what + ("@" + std::to_string(Time::frameCount()))); }
};

// A looping swing with two events between frame boundaries: 0.11 s is frame 7, 0.41 s frame 25.
constexpr const char* kSwing = R"({"defaultState": "Swing", "states": [
    {"name": "Swing", "clip": "swing", "length": 0.5, "loop": true,
     "events": [{"time": 0.41, "operation": "AttackEnd"}, {"time": 0.11, "operation": "AttackStart"}]}]})";

// Gives a test its own engine and assets folder. A test writes a controller through Make, runs a
// number of frames, then reads the recorded calls and the animator's state. Frame numbers in the
// expected calls count from the start of that engine, so frames run before a Play or a trigger
// have to be added in.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        RegisterAnimationComponents();
        // An event in a controller holds only a name. These registered method names are what it is
        // matched against, and the type name is what a template file uses to add the component.
        ComponentRegistry::Register<EventLog>("AnimatorTestEventLog")
            .Method("AttackStart", &EventLog::AttackStart)
            .Method("AttackEnd", &EventLog::AttackEnd);
    }
    // An object "Model" with an event log and an animator playing `json`.
    Animator* Make(const std::string& json) {
        // The file is written before an animator can ask for it. Controllers are read once per
        // application, so a second Make in the same test would not see different JSON.
        assets.Write("Animation/Test.controller.json", json);
        GameObject* model = GameObject::Create("Model");
        events = model->AddComponent<EventLog>();
        Animator* animator = model->AddComponent<Animator>();
        animator->controller = "Animation/Test.controller";
        return animator;
    }

    // The engine comes after the folders it is built from and is destroyed before them. The log
    // capture is also in place before the engine starts.
    testing_support::TempDir assets, data;
    LogCapture log;
    Engine engine{testing_support::TestOptions(assets, data)};
    // Set by Make and null until then. The object in the engine owns the component, so this
    // pointer must not outlive it.
    EventLog* events = nullptr;
};

struct SpeedCase {
    const char* name;
    float speed;
    int frames;
    std::vector<std::string> calls;
    // Counts passes and is not wrapped: two full loops give 2, not 0.
    float normalizedTime;
    friend void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }
};

// Adds only the parameter interface, because AnimatorTest already derives from Test and
// TestWithParam would bring in a second Test base.
class AnimatorSpeedTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorSpeedTest, EventsFireOncePerPassAtTheirFrameInOrder) {
    const SpeedCase& c = GetParam();
    Animator* animator = Make(kSwing);
    // Set before the first frame, so the whole run plays at this speed.
    animator->speed = c.speed;
    engine.RunFrames(c.frames);
    EXPECT_EQ(events->calls, c.calls);
    EXPECT_NEAR(animator->normalizedTime(), c.normalizedTime, 1e-4);
}

// An event fires in the first frame whose end reaches its time. At speed 1 a frame covers 1/60 s,
// so 0.11 s falls in frame 7 (6.6 frames) and, one 30-frame pass later, in frame 37. At speed 2 it
// takes 3.3 frames, hence frame 4, and a pass lasts 15 frames, hence 19. The controller lists
// AttackEnd first, so these lists also show that events fire by time and not by their order in the
// file.
INSTANTIATE_TEST_SUITE_P(
    AnimatorSpeeds, AnimatorSpeedTest,
    ::testing::Values(
        SpeedCase{"TwoLoops", 1, 60, {"AttackStart@7", "AttackEnd@25", "AttackStart@37", "AttackEnd@55"}, 2},
        SpeedCase{"DoubleSpeedTwiceTheRate",
                  2,
                  30,
                  {"AttackStart@4", "AttackEnd@13", "AttackStart@19", "AttackEnd@28"},
                  2},
        SpeedCase{"ZeroFreezes", 0, 60, {}, 0}, SpeedCase{"NegativePlaysAsZero", -1, 60, {}, 0},
        // One second of clip per frame: two passes, four events, in every frame.
        SpeedCase{"SeveralPassesInOneFrame",
                  60,
                  2,
                  {"AttackStart@1", "AttackEnd@1", "AttackStart@1", "AttackEnd@1", "AttackStart@2",
                   "AttackEnd@2", "AttackStart@2", "AttackEnd@2"},
                  4}),
    testing_support::CaseName());

// Covers transitions from one named state and from any state, and what becomes of a trigger that
// cannot be used yet. Each step sets at most one trigger and runs one frame, so the returned state
// is the one after that frame.
TEST_F(AnimatorTest, TriggersSwitchStatesFromAStateOrFromAnyState) {
    Animator* animator = Make(R"({"defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "idle", "length": 1, "loop": true},
        {"name": "Run", "clip": "run", "length": 1, "loop": true},
        {"name": "Dance", "clip": "dance", "length": 1, "loop": true}],
      "transitions": [{"from": "Idle", "trigger": "Run", "to": "Run"},
                      {"from": "Run", "trigger": "Stop", "to": "Idle"},
                      {"from": "Dance", "trigger": "Stop", "to": "Idle"},
                      {"from": "AnyState", "trigger": "Dance", "to": "Dance"}]})");
    auto step = [&](const char* trigger) {
        // An empty string means that no trigger is set and a frame just passes.
        if (*trigger) animator->SetTrigger(trigger);
        engine.RunFrames(1);
        return animator->currentState();
    };
    EXPECT_EQ(step(""), "Idle");
    EXPECT_EQ(step("Run"), "Run");
    EXPECT_EQ(step("Dance"), "Dance");
    // Nothing leaves Dance on "Run": the trigger waits for a state that uses it.
    EXPECT_EQ(step("Run"), "Dance");
    // Run is still waiting from the step before, but only one switch happens in this frame. Stop
    // leads to Idle, and the next frame uses Run without anyone setting it again.
    EXPECT_EQ(step("Stop"), "Idle");
    EXPECT_EQ(step(""), "Run");

    // Dance set every frame while dancing keeps the clip running, and leaves no trigger behind.
    step("Dance");
    for (int i = 0; i < 30; ++i)
        step("Dance");
    // The frame that enters Dance already plays 1/60 s of it, and 30 more follow, which makes
    // 31/60 of the 1 s clip. A restart on each trigger would leave it at 1/60.
    EXPECT_NEAR(animator->normalizedTime(), 31 / 60.0, 1e-4);
    EXPECT_EQ(step("Stop"), "Idle");
    // A leftover Dance trigger would fire here through the transition from AnyState.
    EXPECT_EQ(step(""), "Idle");

    animator->SetTrigger("Run");
    animator->ResetTrigger("Run");
    EXPECT_EQ(step(""), "Idle");

    // Set twice to show that the warning for a trigger without any transition is given once.
    animator->SetTrigger("Jump");
    animator->SetTrigger("Jump");
    EXPECT_EQ(log.Count("Model: Animation/Test.controller.json has no transition on trigger 'Jump'"), 1);
}

// A clip's end, its last event and its exit time all fall at 0.31 s. The event must fire before
// the state is left, and the time left over must carry into the next state.
TEST_F(AnimatorTest, ANonLoopingClipEndsOnItsEventThenLeavesAtItsExitTime) {
    // 0.31 s ends in the clip's 19th frame; the rest of that frame plays in Run.
    Animator* animator = Make(R"({"defaultState": "Run", "states": [
        {"name": "Run", "clip": "run", "length": 1, "loop": true},
        {"name": "Attack", "clip": "attack", "length": 0.31,
         "events": [{"time": 0.31, "operation": "AttackEnd"}, {"time": 0, "operation": "AttackStart"}]}],
      "transitions": [{"from": "Attack", "exitTime": 1, "to": "Run"}]})");
    // Shifts the frame numbers: Attack begins after frame 5, so its event at time 0 fires in frame
    // 6.
    engine.RunFrames(5);
    animator->Play("Attack");
    // 18 frames are 0.3 s, just short of the end at 0.31 s.
    engine.RunFrames(18);
    EXPECT_EQ(animator->currentState(), "Attack");
    EXPECT_EQ(animator->GetCurrentPose().clip, "attack");
    EXPECT_NEAR(animator->GetCurrentPose().normalizedTime, 0.3 / 0.31, 1e-4);
    EXPECT_EQ(events->calls, std::vector<std::string>{"AttackStart@6"});

    // The 19th frame reaches 19/60 s, about 0.3167. AttackEnd fires at 0.31, the exit follows, and
    // the remaining 0.0067 s or so plays in Run. Run is 1 s long, so its normalized time equals
    // those seconds.
    engine.RunFrames(1);
    EXPECT_EQ(events->calls, (std::vector<std::string>{"AttackStart@6", "AttackEnd@24"}));
    EXPECT_EQ(animator->currentState(), "Run");
    EXPECT_NEAR(animator->normalizedTime(), 19 / 60.0 - 0.31, 1e-4);
}

// Sets a pose's place in the clip against the animator's count of passes. The two agree for a clip
// played once and part ways when a looping one wraps.
TEST_F(AnimatorTest, APoseReportsTheClipAndThePlaceInThePass) {
    Animator* animator = Make(R"({"defaultState": "Once", "states": [
        {"name": "Once", "clip": "once", "length": 0.5}, {"name": "Loop", "clip": "loop", "length": 0.5, "loop": true}]})");
    // 45 frames are 0.75 s, beyond the 0.5 s clip. Without an exit transition the state stays and
    // holds at its end, so both values stop at 1 instead of reaching 1.5.
    engine.RunFrames(45);
    EXPECT_EQ(animator->GetCurrentPose().clip, "once");
    EXPECT_FLOAT_EQ(animator->GetCurrentPose().normalizedTime, 1);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1);
    animator->Play("Loop");
    engine.RunFrames(45);
    EXPECT_EQ(animator->GetCurrentPose().clip, "loop");
    // The same 0.75 s is one and a half passes of a looping clip: the pose gives the place in the
    // current pass, 0.5, while the animator counts 1.5.
    EXPECT_NEAR(animator->GetCurrentPose().normalizedTime, 0.5, 1e-4);
    EXPECT_NEAR(animator->normalizedTime(), 1.5, 1e-4);

    // Playing an unknown state leaves the current one in place and logs the animator's object, its
    // controller and the name asked for.
    animator->Play("Lop");
    EXPECT_EQ(animator->currentState(), "Loop");
    EXPECT_TRUE(log.Contains("Model: Animation/Test.controller.json has no state 'Lop' to play"));
}

// One way to stop and restart an animator. The flag is true for running, so the same test body can
// do both in either case.
struct StopCase {
    const char* name;
    std::function<void(Animator&, bool)> setRunning;
    friend void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }
};

class AnimatorStopTest : public AnimatorTest, public ::testing::WithParamInterface<StopCase> {};

// Stops the animator after 10 frames, when only AttackStart has fired, and starts it again 60
// frames later.
TEST_P(AnimatorStopTest, StoppedItNeitherAdvancesNorFiresAndRestartsFromTheDefaultState) {
    Animator* animator = Make(R"({"defaultState": "Swing", "states": [
        {"name": "Swing", "clip": "swing", "length": 0.5, "loop": true,
         "events": [{"time": 0.41, "operation": "AttackEnd"}, {"time": 0.11, "operation": "AttackStart"}]},
        {"name": "Other", "clip": "other", "length": 1, "loop": true}],
      "transitions": [{"from": "Swing", "trigger": "Go", "to": "Other"}]})");
    engine.RunFrames(10);
    GetParam().setRunning(*animator, false);
    engine.RunFrames(60);
    // Had it kept running, AttackEnd would have followed in frame 25.
    EXPECT_EQ(events->calls, std::vector<std::string>{"AttackStart@7"});
    // 10 frames of a clip that lasts 30. The old position can still be read while the animator is
    // stopped; it is reset on restart, not on stop.
    EXPECT_NEAR(animator->normalizedTime(), 10 / 30.0, 1e-4);

    animator->SetTrigger("Go"); // kept through the restart
    GetParam().setRunning(*animator, true);
    // Checked before another frame runs: the restart itself puts the animator back at the start of
    // its default state. The trigger set while it was stopped takes effect in the next frame.
    EXPECT_EQ(animator->currentState(), "Swing");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    engine.RunFrames(1);
    EXPECT_EQ(animator->currentState(), "Other");
}

// Disabling the component and hiding its object must have the same effect on playback.
INSTANTIATE_TEST_SUITE_P(
    AnimatorStops, AnimatorStopTest,
    ::testing::Values(StopCase{"Disabled", [](Animator& a, bool on) { a.SetEnabled(on); }},
                      StopCase{"ObjectHidden", [](Animator& a, bool on) { a.gameObject()->SetActive(on); }}),
    testing_support::CaseName());

// An event goes to the components on the animator's own object. A name nobody answers is reported
// once for an object, however often the clip repeats.
TEST_F(AnimatorTest, EventsReachEveryComponentOfTheObjectAndWarnOnceWithoutOne) {
    Animator* animator = Make(R"({"defaultState": "Loop", "states": [
        {"name": "Loop", "clip": "loop", "length": 0.1, "loop": true,
         "events": [{"time": 0.05, "operation": "AttackStart"}, {"time": 0.06, "operation": "Nobody"}]}]})");
    EventLog* second = animator->gameObject()->AddComponent<EventLog>();
    // A child of the model with the same component, to show that events do not travel down the
    // hierarchy.
    EventLog* child = GameObject::Create("Child", animator->transform())->AddComponent<EventLog>();
    GameObject* other = GameObject::Create("Other");
    // Shares the controller but has no event log. It shows that the warning is remembered by
    // object: a report for Model must not silence the one for Other.
    other->AddComponent<Animator>()->controller = "Animation/Test.controller";

    engine.RunFrames(30); // five passes
    EXPECT_EQ(events->calls.size(), 5u);
    EXPECT_EQ(second->calls, events->calls);
    EXPECT_TRUE(child->calls.empty());
    const char* warning = ": animation event 'Nobody' of state 'Loop' in Animation/Test.controller.json: no "
                          "component on the object has an operation of that name";
    // The event comes round five times in 30 frames, yet one line is expected for each object.
    EXPECT_EQ(log.Count(std::string("Model") + warning), 1);
    EXPECT_EQ(log.Count(std::string("Other") + warning), 1);
}

// An event handler may change the state in the middle of a frame. What remains of that frame,
// events included, must then be dropped.
TEST_F(AnimatorTest, AnEventThatSwitchesStateEndsTheFramesPlaybackThere) {
    // Calls back into the animator while it is still handing out the event, which is the case
    // under test.
    class Switcher : public Component {
    public:
        void AttackStart() { GetComponent<Animator>()->Play("Still"); }
    };
    ComponentRegistry::Register<Switcher>("AnimatorTestSwitcher")
        .Method("AttackStart", &Switcher::AttackStart);
    Animator* animator = Make(R"({"defaultState": "Fast", "states": [
        {"name": "Fast", "clip": "fast", "length": 0.1, "loop": true,
         "events": [{"time": 0.01, "operation": "AttackStart"}, {"time": 0.02, "operation": "AttackEnd"}]},
        {"name": "Still", "clip": "still", "length": 1, "loop": true}]})");
    animator->gameObject()->AddComponent<Switcher>();
    animator->speed = 30; // half a second of clip in the first frame: five passes, were it not cut short
    engine.RunFrames(1);
    // Only the event at 0.01 s is recorded. The one at 0.02 s and the four further passes belong
    // to a state that has been left.
    EXPECT_EQ(events->calls, std::vector<std::string>{"AttackStart@1"});
    EXPECT_EQ(animator->currentState(), "Still");
    // The unused time is not carried into Still, unlike at an exit time, where the rest of the
    // frame plays in the next state.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
}

// Builds the animator from a template file, so the controller path and speed arrive as JSON fields
// instead of being set in code.
TEST_F(AnimatorTest, TemplatesSetTheControllerAndSpeed) {
    RegisterAnimationComponents(); // again: harmless
    assets.Write("Animation/Test.controller.json", kSwing);
    assets.Write("Units/Unit.json", R"({"components": [{"type": "AnimatorTestEventLog"},
        {"type": "Animator", "controller": "Animation/Test.controller", "speed": 2}]})");
    auto prefab = Resources::LoadPrefab("Units/Unit");
    ASSERT_TRUE(prefab);
    GameObject* unit = Instantiate(*prefab);
    // At speed 2 the event at 0.11 s takes 3.3 frames and so fires in frame 4, which shows that
    // the template's speed was applied.
    engine.RunFrames(4);
    EXPECT_EQ(unit->GetComponent<EventLog>()->calls, std::vector<std::string>{"AttackStart@4"});
    EXPECT_EQ(unit->GetComponent<Animator>()->currentState(), "Swing");
}

} // namespace

namespace {

// A blade that rises from -1 to 0 in the first half of a looping 1 s clip and turns 90 degrees over
// the whole of it; a second track names a node the model lacks.
constexpr const char* kRisingBlade = R"({"defaultState": "Rise", "states": [
    {"name": "Rise", "clip": "rise", "length": 1.0, "loop": true, "tracks": [
       {"node": "Blade", "property": "position", "keys": [{"time": 0.5, "value": [0, 0, 0]},
                                                          {"time": 0, "value": [0, -1, 0]}]},
       {"node": "Blade", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
                                                          {"time": 1, "value": [0, 90, 0]}]},
       {"node": "Missing/Part", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]}]})";

// Runs one animator to three frames in turn. The position keys stand in the wrong time order in
// the file, so correct values also show that keys are used by time.
TEST_F(AnimatorTest, TracksPoseTheirNodeBetweenKeysAndWrapWithTheLoop) {
    Animator* animator = Make(kRisingBlade);
    GameObject* blade = GameObject::Create("Blade");
    // Makes Blade a child, since a track names its node relative to the animator's object. With
    // false the local position is kept, and that is what the track writes.
    blade->transform()->SetParent(animator->transform(), false);
    struct Sample {
        int frame;
        float y, yaw;
    };
    // 0.25 s in, 0.75 s in (the rise is over), 0.25 s into the second pass.
    for (const Sample& s : {Sample{15, -0.5f, 22.5f}, Sample{45, 0, 67.5f}, Sample{75, -0.5f, 22.5f}}) {
        // Sample frames are absolute, so only the difference is run: 15, then 30, then 30. At
        // frame 15 the clip is at 0.25 s, halfway to the key at 0.5, which gives y -0.5 and a
        // quarter of 90 degrees, 22.5. At 0.75 s the last position key holds at 0 while the turn
        // goes on to 67.5. Frame 75 is 1.25 s and wraps to the values of 0.25 s.
        engine.RunFrames(s.frame - Time::frameCount());
        EXPECT_NEAR(blade->transform()->localPosition().y, s.y, 1e-4) << "frame " << s.frame;
        EXPECT_NEAR(blade->transform()->localEulerAngles().y, s.yaw, 1e-2) << "frame " << s.frame;
    }
    // The track without a node is reported once over 75 frames, and the other two tracks play on
    // regardless.
    EXPECT_EQ(log.Count("Model: animation track of state 'Rise' in Animation/Test.controller.json: no node "
                        "'Missing/Part'"),
              1);
}

} // namespace
