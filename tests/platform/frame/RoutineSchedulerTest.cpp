// Timed routines on the fixed frame clock: where each wait resumes, nesting, and ending with the
// owner's object.
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Each routine notes the frame on which it resumes, so a test can check both order and timing from
// one list.
class Runner : public Component {
public:
    std::vector<std::string> events;
    int fired = 0;

    Routine Steps() {
        events.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        events.push_back("next@" + std::to_string(Time::frameCount()));
        // The wait counts from the frame that reaches it, not from the start of the routine.
        co_await WaitSeconds{0.5f};
        events.push_back("half-second@" + std::to_string(Time::frameCount()));
        // Resumes later in the same frame, so this event carries the same number as the one
        // before.
        co_await EndOfFrame{};
        events.push_back("end-of-frame@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        co_await WaitSeconds{0.1f};
        events.push_back("child@" + std::to_string(Time::frameCount()));
    }
    Routine Parent() {
        // The parent continues in the very frame in which the child ends, with no extra frame
        // between them.
        co_await Child();
        events.push_back("parent@" + std::to_string(Time::frameCount()));
        co_await Child(); // a child that ends at once would not suspend the parent
        events.push_back("parent-again@" + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            // Counts resumptions after the first wait, so starting the routine leaves it at 0 and
            // each frame then adds one.
            ++fired;
        }
    }
    Routine HideSelfThenContinue() {
        // The call returns normally and the code runs on to the next wait, so "after-hide" is
        // still recorded; only the resumption is dropped.
        gameObject()->SetActive(false); // ends this very routine while it runs
        events.push_back("after-hide");
        co_await NextFrame{};
        events.push_back("must-not-run");
    }
    Routine Real() {
        co_await WaitRealSeconds{0.1f};
        events.push_back("real@" + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public testing_support::EngineTest {
protected:
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, AwaitablesResumeAtTheirPoints) {
    engine.RunFrames(1);
    runner->StartRoutine(runner->Steps()); // started after frame 1: body runs at once
    engine.RunFrames(40);
    // Next frame: frame 2. Half a second of 1/60 s frames from frame 2: frame 32.
    EXPECT_EQ(runner->events,
              (std::vector<std::string>{"begin@1", "next@2", "half-second@32", "end-of-frame@32"}));
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentWhenItEnds) {
    runner->StartRoutine(runner->Parent());
    engine.RunFrames(20);
    // 0.1 s is 6 frames of 1/60 s.
    EXPECT_EQ(runner->events,
              (std::vector<std::string>{"child@6", "parent@6", "child@12", "parent-again@12"}));
}

TEST_F(RoutineTest, HidingEndsRoutinesButDisablingDoesNot) {
    runner->StartRoutine(runner->Forever());
    engine.RunFrames(3);
    runner->SetEnabled(false);
    engine.RunFrames(3);
    // Three frames enabled plus three disabled: a disabled component's routines keep running.
    EXPECT_EQ(runner->fired, 6);
    runner->gameObject()->SetActive(false);
    engine.RunFrames(3);
    // Showing the object again does not restart the routine, so the count stays at 6.
    runner->gameObject()->SetActive(true);
    engine.RunFrames(3);
    EXPECT_EQ(runner->fired, 6) << "a routine ended by hiding stays ended";
}

TEST_F(RoutineTest, ARoutineThatHidesItsOwnObjectEndsSafely) {
    runner->StartRoutine(runner->HideSelfThenContinue());
    engine.RunFrames(3);
    EXPECT_EQ(runner->events, (std::vector<std::string>{"after-hide"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    runner->gameObject()->SetActive(false);
    // A refused start returns 0 instead of a routine id.
    EXPECT_EQ(runner->StartRoutine(runner->Forever()), 0u);
    EXPECT_TRUE(log.ContainsSubstring("is inactive; the routine does not run"));
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroButRealTimeWaitsGoOn) {
    runner->StartRoutine(runner->Steps());
    runner->StartRoutine(runner->Real());
    engine.RunFrames(2);
    Time::SetTimeScale(0);
    engine.RunFrames(60);
    // Steps has used one of its 30 frames of waiting when time stops after frame 2. Real needs 6
    // frames from frame 0 and ends at frame 6, in the middle of the freeze.
    EXPECT_EQ(runner->events, (std::vector<std::string>{"begin@0", "next@1", "real@6"}));
    Time::SetTimeScale(1);
    engine.RunFrames(40);
    // The freeze lasts through frame 62. The 29 frames still owed to the half-second wait then end
    // at 62 + 29 = 91.
    EXPECT_EQ(runner->events.back(), "end-of-frame@91");
}

} // namespace
