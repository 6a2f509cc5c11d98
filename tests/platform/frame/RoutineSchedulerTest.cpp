// Timed routines and scheduled operations on the fixed frame clock.
#include "platform/frame/InvokeScheduler.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> events;
    int fired = 0;

    Routine Steps() {
        events.push_back("begin@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        events.push_back("next@" + std::to_string(Time::frameCount()));
        co_await WaitSeconds{0.5f};
        events.push_back("half-second@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        events.push_back("end-of-frame@" + std::to_string(Time::frameCount()));
    }
    Routine Child() {
        co_await WaitSeconds{0.1f};
        events.push_back("child@" + std::to_string(Time::frameCount()));
    }
    Routine Parent() {
        co_await Child();
        events.push_back("parent@" + std::to_string(Time::frameCount()));
        co_await Child(); // a child that ends at once would not suspend the parent
        events.push_back("parent-again@" + std::to_string(Time::frameCount()));
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            ++fired;
        }
    }
    Routine HideSelfThenContinue() {
        gameObject()->SetActive(false); // ends this very routine while it runs
        events.push_back("after-hide");
        co_await NextFrame{};
        events.push_back("must-not-run");
    }
    Routine Real() {
        co_await WaitRealSeconds{0.1f};
        events.push_back("real@" + std::to_string(Time::frameCount()));
    }
    void Fire() { ++fired; }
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
    EXPECT_EQ(runner->fired, 6);
    runner->gameObject()->SetActive(false);
    engine.RunFrames(3);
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
    EXPECT_EQ(runner->StartRoutine(runner->Forever()), 0u);
    EXPECT_TRUE(log.ContainsSubstring("is inactive; the routine does not run"));
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroButRealTimeWaitsGoOn) {
    runner->StartRoutine(runner->Steps());
    runner->StartRoutine(runner->Real());
    engine.RunFrames(2);
    Time::SetTimeScale(0);
    engine.RunFrames(60);
    EXPECT_EQ(runner->events, (std::vector<std::string>{"begin@0", "next@1", "real@6"}));
    Time::SetTimeScale(1);
    engine.RunFrames(40);
    EXPECT_EQ(runner->events.back(), "end-of-frame@91");
}

TEST_F(RoutineTest, ScheduledOperationFiresOnHiddenObjectAndNotAfterDestroy) {
    runner->Invoke(&Runner::Fire, 0.5f, "Fire");
    runner->gameObject()->SetActive(false);
    EXPECT_TRUE(runner->IsInvoking("Fire"));
    engine.RunFrames(29);
    EXPECT_EQ(runner->fired, 0);
    engine.RunFrames(1);
    EXPECT_EQ(runner->fired, 1) << "fires at frame 30 even though the object is hidden";

    runner->Invoke(&Runner::Fire, 0.1f, "Fire");
    Destroy(runner->gameObject());
    engine.RunFrames(20); // the runner is gone: nothing may call it
    EXPECT_EQ(engine.invokes().pendingCount(), 0u);
}

TEST_F(RoutineTest, CancelInvokeByName) {
    runner->Invoke(&Runner::Fire, 0.1f, "A");
    runner->Invoke(&Runner::Fire, 0.1f, "B");
    runner->CancelInvoke("A");
    engine.RunFrames(10);
    EXPECT_EQ(runner->fired, 1);
    EXPECT_FALSE(runner->IsInvoking("B"));
}

TEST_F(RoutineTest, TimedDestroyUsesGameTime) {
    GameObject* doomed = GameObject::Create("doomed");
    Ref<GameObject> ref(doomed);
    Destroy(doomed, 0.25f);
    engine.RunFrames(14);
    EXPECT_TRUE(ref);
    engine.RunFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(RoutineTest, RefsReadEmptyAfterTheFlushNotBefore) {
    GameObject* o = GameObject::Create("o");
    Ref<GameObject> objectRef(o);
    Ref<Runner> componentRef(o->AddComponent<Runner>());
    Ref<GameObject> other(GameObject::Create("other"));
    Destroy(o);
    EXPECT_TRUE(objectRef) << "valid until the flush";
    engine.RunFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_TRUE(objectRef == Ref<GameObject>());
    Destroy(other.get());
    engine.RunFrames(1);
    EXPECT_FALSE(objectRef == other) << "two different dead references are not equal";
    // A slot reused by a new object does not revive an old reference.
    GameObject* fresh = GameObject::Create("fresh");
    EXPECT_FALSE(objectRef);
    EXPECT_TRUE(Ref<GameObject>(fresh));
}

} // namespace
