// Tweens on the fixed 1/60 s frame clock: exact end values, timing rules, kills and shakes.
#include "platform/tween/Tween.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace glm {
// Readable failure messages.
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "(" << q.w << "; " << q.x << ", " << q.y << ", " << q.z << ")";
}
} // namespace glm

using namespace platform;

namespace {

// One frame of the fixed clock in seconds, which is also how far a linear one-second tween from 0
// to 1 moves per frame.
constexpr float kFrame = 1.0f / 60.0f;

// A float such as a fill amount.
class Gauge : public Component {
public:
    float value = 0;
};

// The gauge is passed as the target as well as captured by both lambdas. The lambdas hold a bare
// pointer, so it is the target that lets the tween end when the gauge is destroyed.
Tween Fill(Gauge* gauge, float end, float duration) {
    return Tweens::To(
        gauge, [gauge] { return gauge->value; }, [gauge](float v) { gauge->value = v; }, end, duration);
}

// Runs one action in its next update or late update.
class Creator : public Component {
public:
    // Each action is moved out of its member before it is called, so it runs once, and an action
    // that sets the member again schedules a later run instead of being wiped.
    std::function<void()> onUpdate, onLateUpdate;
    void Update() override {
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override {
        if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
    }
};

class TweenTest : public testing_support::EngineTest {
protected:
    static Transform* NewTransform(const char* name = "mover") {
        return GameObject::Create(name)->transform();
    }
    static Gauge* NewGauge() { return GameObject::Create("gauge")->AddComponent<Gauge>(); }
};

TEST_F(TweenTest, EveryKindEndsExactlyOnItsEndValueAndCompletesOnce) {
    Transform* t = NewTransform();
    t->SetPosition({1, 2, 3});
    Transform* child = GameObject::Create("child", t)->transform();
    Gauge* gauge = NewGauge();
    // Most of these numbers have no exact float form, so a last step computed as start plus
    // difference could miss them by a bit. The exact comparisons below therefore require the end
    // value itself to be written.
    const Vector3 position{0.1f, -7.3f, 2.9f}, local{-0.3f, 0.7f, 1.1f}, scale{0.3f, 1.7f, 2.2f},
        euler{10, 200, 33};
    const Tween tweens[] = {Tweens::Move(t, position, 0.5f), Tweens::Scale(t, scale, 0.5f),
                            Tweens::Rotate(t, euler, 0.5f), Tweens::LocalMove(child, local, 0.5f),
                            Fill(gauge, 0.3f, 0.5f)};
    int completions = 0;
    for (const Tween& tween : tweens)
        tween.OnComplete([&] { ++completions; });

    // 15 frames are 0.25 s, half of the duration. Out-quad gives 0.75 there, so the gauge stands
    // at 0.225.
    engine.RunFrames(15);
    EXPECT_NEAR(gauge->value, 0.3f * 0.75f, 1e-5f); // out-quad unless told otherwise
    engine.RunFrames(14);                           // 0.5 s is 30 frames
    EXPECT_EQ(completions, 0);
    engine.RunFrames(1);
    EXPECT_EQ(completions, 5);
    EXPECT_EQ(t->position(), position);
    EXPECT_EQ(t->localScale(), scale);
    EXPECT_EQ(t->rotation(), Euler(euler));
    // The parent moves, scales and turns during the same frames, so this holds only if the child's
    // tween works in local space.
    EXPECT_EQ(child->localPosition(), local);
    EXPECT_EQ(gauge->value, 0.3f);
    EXPECT_EQ(engine.tweens().activeCount(), 0u);

    // Further frames must not call the completions again.
    engine.RunFrames(10);
    EXPECT_EQ(completions, 5);
}

TEST_F(TweenTest, DelayReadsTheStartWhenItEndsAndSpendsTheRestOfThatFrame) {
    Transform* t = NewTransform();
    Tweens::Move(t, {10, 0, 0}, 1).SetDelay(0.3f).SetEase(Ease::Linear);
    // 0.2 s is less than the 0.3 s delay, so nothing has moved yet.
    engine.Step(0.2f);
    EXPECT_EQ(t->position(), Vec3::zero);
    // Moving the target during the delay shows when the start is read: at the end of the delay,
    // not when the tween was made.
    t->SetPosition({4, 0, 0});
    engine.Step(0.2f); // the delay ends 0.1 s into this frame
    // Two steps make 0.4 s, which leaves 0.1 s of a one-second tween: 4 + 0.1 * (10 - 4) = 4.6. A
    // start read at creation would give 1.
    EXPECT_NEAR(t->position().x, 4.6f, 1e-4f);
    engine.RunFrames(60);
    EXPECT_EQ(t->position(), Vector3(10, 0, 0));
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeedAtTheStart) {
    struct Case {
        const char* name;
        std::function<Tween(Transform*)> start; // each covers its distance in 0.5 s
    };
    const Case cases[] = {
        {"move, measured from where it starts, not where it was made",
         [](Transform* t) {
             // From here the distance to the goal is 45, which at speed 10 would take 4.5 s. From
             // zero, where the target stands when the tween starts, it is 5 and takes 0.5 s.
             t->SetPosition({30, 40, 0});
             Tween tween = Tweens::Move(t, {3, 4, 0}, 10);
             t->SetPosition(Vec3::zero);
             return tween;
         }},
        {"scale",
         [](Transform* t) {
             return Tweens::Scale(t, {1, 1, 6}, 10);
         }},
        {"rotation, in degrees per second",
         [](Transform* t) {
             return Tweens::Rotate(t, {0, 90, 0}, 180);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With SetSpeedBased the last argument of each call is read as units per second instead of
        // seconds. It is set after the tween was made but before its first frame, in time for the
        // duration to be worked out.
        const Tween tween = c.start(NewTransform()).SetSpeedBased();
        // Still active after 29 frames and finished after 30, which pins the duration to 0.5 s
        // within one frame.
        engine.RunFrames(29);
        EXPECT_TRUE(tween.IsActive());
        engine.RunFrames(1);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeIsStoppedAndScaledOneWaits) {
    // At scale 0 the scaled clock stands still while frames keep running.
    Time::SetTimeScale(0);
    Transform* scaled = NewTransform("scaled");
    Transform* real = NewTransform("real");
    Tweens::Move(scaled, Vec3::one, 0.5f);
    // SetUpdate(true) puts this tween on unscaled time.
    Tweens::Move(real, Vec3::one, 0.5f).SetUpdate(true);
    engine.RunFrames(30);
    EXPECT_EQ(real->position(), Vec3::one);
    EXPECT_EQ(scaled->position(), Vec3::zero);

    Time::SetTimeScale(1);
    // The scaled tween still needs its full 0.5 s, as none of the stopped time was counted towards
    // it.
    engine.RunFrames(30);
    EXPECT_EQ(scaled->position(), Vec3::one);
}

TEST_F(TweenTest, KillStopsOrJumpsToTheEnd) {
    struct Case {
        const char* name;
        int loops;
        bool complete;
        bool endsAtEnd;
        std::vector<std::string> events;
    };
    // A completing kill calls OnComplete before OnKill. Endless loops (-1) have no last end to
    // jump to, so asking for completion there neither moves the target nor calls OnComplete.
    const Case cases[] = {
        {"stop where it is", 1, false, false, {"kill"}},
        {"jump to the end", 1, true, true, {"complete", "kill"}},
        {"endless loops are only killed", -1, true, false, {"kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = NewTransform();
        std::vector<std::string> events;
        const Tween tween = Tweens::Move(t, Vec3::one, 1)
                                .SetLoops(c.loops)
                                .OnComplete([&] { events.push_back("complete"); })
                                .OnKill([&] { events.push_back("kill"); });
        engine.RunFrames(30);
        // The place is read back rather than computed, so the check does not depend on the ease.
        const Vector3 halfway = t->position();
        tween.Kill(c.complete);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(t->position(), c.endsAtEnd ? Vec3::one : halfway);
        EXPECT_FALSE(tween.IsActive());

        tween.Complete(); // a dead tween ignores everything
        tween.Kill(true);
        engine.RunFrames(60);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(t->position(), c.endsAtEnd ? Vec3::one : halfway);
    }
}

TEST_F(TweenTest, LoopsRestartAndCompletionFollowsTheLastOne) {
    Gauge* gauge = NewGauge();
    std::vector<std::string> events;
    Fill(gauge, 1, 0.1f)
        .SetLoops(3)
        .SetEase(Ease::Linear)
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    // One loop of 0.1 s is 6 frames, so 9 frames are one and a half loops and the linear value is
    // back at 0.5.
    engine.RunFrames(9);
    EXPECT_NEAR(gauge->value, 0.5f, 1e-4f); // halfway through the second loop
    engine.RunFrames(8);
    // After 17 frames two loops have ended, yet nothing was called: completion belongs to the
    // whole tween, not to each loop.
    EXPECT_TRUE(events.empty());
    engine.RunFrames(1); // 0.3 s
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    // The last loop stays on its end value instead of restarting at 0.
    EXPECT_EQ(gauge->value, 1.0f);
}

TEST_F(TweenTest, KillDuringThePassMarksTheTweenAndCallsBackAfterThePass) {
    Transform* first = NewTransform("first");
    Transform* second = NewTransform("second");
    std::vector<std::string> events;
    Tween victim;
    // The callback captures victim by reference because that tween is made afterwards. The order
    // matters: the first tween is advanced first, so the kill reaches the second one before its
    // turn in the same pass.
    Tweens::Move(first, Vec3::one, 1).OnUpdate([&] {
        // IsActive turns false as soon as Kill is called, although the OnKill callback is still to
        // come.
        if (!victim.IsActive()) return;
        victim.Kill();
        events.push_back("first updated");
    });
    victim = Tweens::Move(second, Vec3::one, 1).OnKill([&] { events.push_back("second killed"); });
    engine.RunFrames(1);
    // "first updated" is pushed after Kill has returned, so its place in front shows that OnKill
    // was put off and not called from inside Kill.
    EXPECT_EQ(events, (std::vector<std::string>{"first updated", "second killed"}));
    EXPECT_EQ(second->position(), Vec3::zero); // no longer advanced in the pass that killed it
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    Transform* t = NewTransform();
    Gauge* gauge = NewGauge();
    std::vector<std::string> events;
    const Tween move = Tweens::Move(t, Vec3::one, 1).OnComplete([&] { events.push_back("move complete"); });
    move.OnKill([&] { events.push_back("move killed"); });
    const Tween fill = Fill(gauge, 1, 1).OnKill([&] { events.push_back("fill killed"); });
    engine.RunFrames(10);
    Destroy(t->gameObject());
    // This destroys just the component and leaves its game object alive, which is enough to end
    // the gauge's tween.
    Destroy(gauge);
    engine.RunFrames(60);
    // Losing the target is neither a completion nor a kill, so cleanup that must happen in this
    // case cannot rely on OnComplete or OnKill.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_EQ(engine.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, HiddenTargetKeepsTweening) {
    Transform* t = NewTransform();
    // An inactive object still counts as a live target, unlike a destroyed one.
    t->gameObject()->SetActive(false);
    Tweens::Move(t, Vec3::one, 0.5f);
    engine.RunFrames(30);
    EXPECT_EQ(t->position(), Vec3::one);
}

TEST_F(TweenTest, TweensMadeOnceThePassHasBegunFirstAdvanceNextFrame) {
    using Schedule = std::function<void(Creator&, std::function<void()>)>;
    struct Case {
        const char* name;
        Schedule schedule;
        int framesInFirstFrame;
    };
    // The counts follow from the order within a frame: updates, then the tween pass, then late
    // updates. A tween made in an update is caught by the same frame's pass; one made during the
    // pass or after it waits for the next.
    const Case cases[] = {
        {"before the first frame", [](Creator&, std::function<void()> make) { make(); }, 1},
        {"in update", [](Creator& c, std::function<void()> make) { c.onUpdate = std::move(make); }, 1},
        {"in late update", [](Creator& c, std::function<void()> make) { c.onLateUpdate = std::move(make); },
         0},
        {"in a tween's completion",
         [](Creator& c, std::function<void()> make) {
             // A duration of 0 completes in the first pass, so the new tween is made while that
             // pass is still running.
             Tweens::Move(c.transform(), Vec3::zero, 0).OnComplete(std::move(make));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Creator* creator = GameObject::Create("creator")->AddComponent<Creator>();
        Gauge* gauge = NewGauge();
        c.schedule(*creator, [gauge] { Fill(gauge, 1, 1).SetEase(Ease::Linear); });
        engine.RunFrames(1);
        // The tween is linear from 0 to 1 over one second, so the gauge reads the seconds
        // advanced: 1/60 if it took part in this frame, 0 if not.
        EXPECT_NEAR(gauge->value, c.framesInFirstFrame * kFrame, 1e-6f);
        engine.RunFrames(1);
        EXPECT_NEAR(gauge->value, (c.framesInFirstFrame + 1) * kFrame, 1e-6f);
    }
}

TEST_F(TweenTest, RotationTurnsTheShortestWayOnEachAxis) {
    struct Case {
        float from, to, halfway; // degrees about y
    };
    // From 350 to 10 is 20 degrees forward, so halfway is 0. From 0 to 270 goes 90 back, through
    // 315. 730 is two full turns and 10 degrees, which leaves a turn of 10. From 180 to 0 both
    // ways are equal, and the tie goes downwards through 90.
    const Case cases[] = {
        {350, 10, 0}, {10, 350, 0}, {0, 270, 315}, {0, 730, 5}, {0, -90, 315}, {180, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        Transform* t = NewTransform();
        t->SetLocalEulerAngles({0, c.from, 0});
        Tweens::LocalRotate(t, {0, c.to, 0}, 1).SetEase(Ease::Linear);
        // Two steps of 0.25 s add up to exactly half of the one-second tween, without the rounding
        // of many 1/60 s frames.
        engine.Step(0.25f);
        engine.Step(0.25f);
        EXPECT_LT(Angle(t->localRotation(), Euler(0, c.halfway, 0)), 0.01f);
        engine.RunFrames(60);
        EXPECT_EQ(t->localRotation(), Euler(0, c.to, 0));
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndReturnsToItsStart) {
    Transform* t = NewTransform();
    const Vector3 start{1, 2, 3};
    t->SetLocalPosition(start);
    const float strength = 0.5f;
    // Neither applies to shakes: an overshooting ease would leave the strength, speed would end it at once.
    const Tween shake = Tweens::ShakePosition(t, 1, strength).SetEase(Ease::OutBack).SetSpeedBased();
    float farthest = 0;
    // These are the 59 frames before the end. Each one is checked, since a shake could leave its
    // range in a single frame.
    for (int frame = 1; frame < 60; ++frame) {
        engine.RunFrames(1);
        const float distance = Distance(t->localPosition(), start);
        EXPECT_LE(distance, strength + 1e-5f) << "frame " << frame;
        farthest = std::max(farthest, distance);
    }
    // A shake that hardly moved would pass the upper bound, so it must also get beyond half of its
    // strength.
    EXPECT_GT(farthest, strength / 2);
    EXPECT_TRUE(shake.IsActive());
    engine.RunFrames(1);
    EXPECT_FALSE(shake.IsActive());
    // The start is restored exactly, so repeated shakes do not make the target drift.
    EXPECT_EQ(t->localPosition(), start);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Tweens::Move(a, Vec3::one, 1);
    Tweens::Scale(a, 2.0f, 1);
    const Tween other = Tweens::Move(b, Vec3::one, 1);
    engine.RunFrames(10);
    // The return value counts the tweens ended, here the move and the scale of a. The second
    // argument sends them to their end values first.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(a->position(), Vec3::one);
    EXPECT_EQ(a->localScale(), Vector3(2));
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(engine.tweens().activeCount(), 1u);
}

TEST_F(TweenTest, MissingTargetMakesNoTweenAndSaysSo) {
    // The handle that comes back for a missing target still takes chained calls such as SetDelay,
    // so callers need no check in the middle of a chain.
    const Tween tween = Tweens::Move(nullptr, Vec3::one, 1).SetDelay(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.ContainsSubstring("Tweens::Move: the target is missing or destroyed"));
}

} // namespace
