// Rigid bodies: gravity, locks, force modes, kinematic moves, and bodies whose collider sits on a child.
#include "platform/physics/Rigidbody.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Shapes.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <ostream>
#include <string>

using namespace platform;

namespace {

// Puts bodies into a fresh engine, advances it by a fixed time step and compares transforms and
// velocities with values worked out by hand. Settings, forces and kinematic targets are given
// between steps and show their effect once the next step has run, so the tests alternate between
// changing a body, stepping and reading it back. Expected values are derived from this step
// length, as in 25 steps making half a second. The tables for locks and force modes run on the
// same ball and stepping helpers as the single tests.
constexpr float kStep = 0.02f;

class PhysicsBody : public testing_support::EngineTest {
protected:
    // The new body is dynamic and under gravity unless the test says otherwise. Settings made on
    // the returned Rigidbody before the first step are in force from that step on.
    Rigidbody* Ball(const Vector3& at) {
        GameObject* o = GameObject::Create("ball");
        o->transform()->SetPosition(at);
        o->AddComponent<SphereCollider>();
        return o->AddComponent<Rigidbody>();
    }
    // The count matters: the force and drag tests check the velocity after exactly one step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kStep);
    }
};

TEST_F(PhysicsBody, GravityPullsOnlyDynamicBodiesThatUseIt) {
    Rigidbody* falling = Ball({0, 10, 0});
    Rigidbody* floating = Ball({5, 10, 0});
    floating->useGravity = false;
    Rigidbody* kinematic = Ball({10, 10, 0});
    kinematic->isKinematic = true;
    Steps(25);
    const float t = 25 * kStep;
    // The exact fall after 0.5 s is 1.226, ending at 8.774. Stepping updates the speed before the
    // position and so falls g * t * kStep / 2 = 0.049 further, which the tolerance of 0.06 allows
    // for.
    EXPECT_NEAR(falling->transform()->position().y, 10 - 0.5f * 9.81f * t * t, 0.06f);
    // The speed has no such stepping error, since equal gains of 9.81 * 0.02 add up to 4.905,
    // hence the much tighter tolerance.
    EXPECT_NEAR(falling->velocity().y, -9.81f * t, 1e-3f);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 10);
    EXPECT_FLOAT_EQ(kinematic->transform()->position().y, 10);
}

struct LockCase {
    const char* name;
    RigidbodyConstraints constraints;
    // Whether each coordinate must have left its starting value. Whether the body turns is not
    // listed, as the test reads it from the constraints.
    bool xMoves, yMoves, zMoves;
};
void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsBodyLocks : public PhysicsBody, public ::testing::WithParamInterface<LockCase> {};

// Launched along every axis with gravity on: a locked axis keeps its coordinate exactly.
TEST_P(PhysicsBodyLocks, LockedAxesStayPut) {
    const LockCase& c = GetParam();
    Rigidbody* body = Ball({1, 2, 3});
    body->constraints = c.constraints;
    body->SetVelocity({1, 1, 1});
    // The spin is about y alone, so only the lock on that axis decides whether the rotation
    // changes.
    body->SetAngularVelocity({0, 5, 0});
    Steps(10);
    const Vector3 p = body->transform()->position();
    // Compared exactly, so the slightest drift on a locked axis fails. The free y needs care if
    // the step count changes: ten steps rise 0.2 from the launch and fall about 0.216, ending near
    // 1.984, not far from the starting 2.
    EXPECT_EQ(p.x != 1, c.xMoves);
    EXPECT_EQ(p.y != 2, c.yMoves);
    EXPECT_EQ(p.z != 3, c.zMoves);
    EXPECT_EQ(body->transform()->rotation() != kIdentity,
              !HasAny(c.constraints, RigidbodyConstraints::FreezeRotationY));
}

using C = RigidbodyConstraints;
const LockCase kLockCases[] = {
    {"Free", C::None, true, true, true},
    {"X", C::FreezePositionX, false, true, true},
    {"YAgainstGravity", C::FreezePositionY, true, false, true},
    {"XZAndRotation", C::FreezePositionX | C::FreezePositionZ | C::FreezeRotation, false, true, false},
    {"All", C::FreezeAll, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(, PhysicsBodyLocks, ::testing::ValuesIn(kLockCases), testing_support::CaseName());

struct ForceCase {
    const char* name;
    ForceMode mode;
    float velocityAfterOneStep; // for 10 along x on a body of mass 2
};
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsBodyForces : public PhysicsBody, public ::testing::WithParamInterface<ForceCase> {};

// Whether the force comes before the body's first step (nothing built yet) or after.
TEST_P(PhysicsBodyForces, ModesScaleByMassAndTime) {
    const ForceCase& c = GetParam();
    for (bool beforeFirstStep : {true, false}) {
        // The body of the first pass is still in the scene during the second, so the second starts
        // 5 away on z, where the two balls cannot touch.
        Rigidbody* body = Ball({0, 0, beforeFirstStep ? 0.0f : 5.0f});
        // A mass other than 1 is what tells Force from Acceleration and Impulse from
        // VelocityChange.
        body->mass = 2;
        body->useGravity = false;
        if (!beforeFirstStep) Steps(1);
        body->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.velocityAfterOneStep, 1e-4f)
            << (beforeFirstStep ? "before" : "after");
    }
}

// With mass 2 and a step of 0.02 the four modes give 0.1, 0.2, 5 and 10, so no mode can pass for
// another.
const ForceCase kForceCases[] = {
    {"Force", ForceMode::Force, 10 / 2.0f * kStep},
    {"Acceleration", ForceMode::Acceleration, 10 * kStep},
    {"Impulse", ForceMode::Impulse, 10 / 2.0f},
    {"VelocityChange", ForceMode::VelocityChange, 10},
};
INSTANTIATE_TEST_SUITE_P(, PhysicsBodyForces, ::testing::ValuesIn(kForceCases), testing_support::CaseName());

TEST_F(PhysicsBody, KinematicMoveLandsExactlyAfterTheStep) {
    Rigidbody* body = Ball({0, 0, 0});
    body->isKinematic = true;
    Steps(1);
    body->MovePosition({0, 0, 0.3f});
    body->MoveRotation(Euler(0, 90, 0));
    EXPECT_EQ(body->transform()->position(), Vec3::zero); // the transform follows after the step
    Steps(1);
    // Exact equality, because the transform must land on the requested pose itself, with no
    // rounding error from the step.
    EXPECT_EQ(body->transform()->position(), Vector3(0, 0, 0.3f));
    EXPECT_EQ(body->transform()->rotation(), Euler(0, 90, 0));
    EXPECT_NEAR(body->position().z, 0.3f, 1e-6f);
}

// Both have been still long enough to sleep; the pusher's move must still reach the ball.
TEST_F(PhysicsBody, KinematicPusherWakesASleepingBody) {
    // Centred at -0.5 and 1 thick, the ground has its top at y = 0, so the ball of radius 0.5
    // starts at rest on it.
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    Rigidbody* ball = Ball({0, 0.5f, 0});
    GameObject* pusher = GameObject::Create("pusher");
    pusher->transform()->SetPosition({-2, 0.5f, 0});
    pusher->AddComponent<BoxCollider>();
    Rigidbody* push = pusher->AddComponent<Rigidbody>();
    push->isKinematic = true;
    Steps(200);
    // An assertion that stops the test, since pushing a ball that is still awake would prove
    // nothing about waking.
    ASSERT_TRUE(ball->IsSleeping());
    for (int i = 1; i <= 50; ++i) {
        // Moves 0.04 a step, from x = -2 to 0. The pusher's front face is 0.5 ahead of its centre
        // and meets the ball's near side at -0.5 around step 25, then ends at 0.5, so the ball has
        // to be carried along.
        push->MovePosition({-2 + i * 0.04f, 0.5f, 0});
        Steps(1);
    }
    EXPECT_GT(ball->transform()->position().x, 0.5f);
}

TEST_F(PhysicsBody, BodyCarriedByChildColliderLandsOnIt) {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    GameObject* body = GameObject::Create("body");
    body->transform()->SetPosition({0, 3, 0});
    // The foot touches down 1 to the side of the body, and that contact would tip it over if it
    // could turn.
    body->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    GameObject* foot = GameObject::Create("foot", body->transform());
    foot->transform()->SetLocalPosition({1, -1, 0});
    // The foot has no Rigidbody of its own; its collider acts for the parent's body.
    foot->AddComponent<SphereCollider>();
    Steps(100);
    // The foot (radius 0.5) rests on the ground; the body hangs 1 above it.
    EXPECT_NEAR(foot->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.02f);
    // With rotation locked, the off-centre contact must not shift the body sideways either.
    EXPECT_NEAR(body->transform()->position().x, 0, 1e-3f);
}

TEST_F(PhysicsBody, SettingsChangedOnALiveBodyApplyAtTheNextStep) {
    Rigidbody* body = Ball({0, 10, 0});
    Steps(5);
    body->isKinematic = true;
    // Read before the next step, while the ball is still where its fall had brought it.
    const float heldAt = body->transform()->position().y;
    Steps(5);
    EXPECT_FLOAT_EQ(body->transform()->position().y, heldAt);
    body->isKinematic = false;
    body->useGravity = false;
    // Clears the speed, so the height can stay at heldAt and the z velocity comes from the force
    // alone.
    body->SetVelocity({0, 0, 0});
    body->drag = 10; // loses a fifth of its speed each step
    body->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    Steps(1);
    // The added 5 is damped within the same step: 5 * (1 - 10 * 0.02) = 4.
    EXPECT_NEAR(body->velocity().z, 5 * (1 - 10 * kStep), 1e-3f);
    EXPECT_FLOAT_EQ(body->transform()->position().y, heldAt);
}

} // namespace
