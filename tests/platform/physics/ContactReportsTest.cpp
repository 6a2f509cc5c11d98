// Who hears of whom, and in which step: trigger enter/stay/exit and collision stay with real Bullet.
// Each engine frame here is exactly one fixed step (Step(0.02)), so a frame number is a step number.
#include "platform/object/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "platform/physics/bullet/PhysicsWorld.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <btBulletDynamicsCommon.h>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Every report its object hears, as "step:Kind:other".
class Listener : public Component {
public:
    std::vector<std::string> heard;
    std::vector<ContactPoint> lastContacts;
    Rigidbody* lastOtherBody = nullptr;
    GameObject* lastOtherObject = nullptr;

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void OnCollisionStay(Collision& collision) override {
        Note("Collision", *collision.collider);
        lastContacts = collision.contacts;
        lastOtherBody = collision.rigidbody;
        lastOtherObject = collision.gameObject();
    }

protected:
    void Note(const char* kind, Collider& other) {
        heard.push_back(std::to_string(Time::frameCount()) + ":" + kind + ":" + other.name());
    }
};

// Glider: dynamic with height and rotation locked, which the grid simulates instead of Bullet.
enum class Body { None, Kinematic, Dynamic, Glider };

struct Volume {
    Body body;
    bool trigger;
};

// Puts its object at the scripted x of each step before the step, by transform or MovePosition.
class Script : public Component {
public:
    std::vector<float> xs;
    bool useMovePosition = false;
    void FixedUpdate() override {
        const size_t step = static_cast<size_t>(Time::frameCount()) - 1;
        if (step >= xs.size()) return;
        const Vector3 at{xs[step], 0, 0};
        if (useMovePosition)
            GetComponent<Rigidbody>()->MovePosition(at);
        else
            transform()->SetPosition(at);
    }
};

class TriggerReports : public testing_support::EngineTest {
protected:
    // A sphere of radius 0.5 with a listener, gravity off.
    static GameObject* Sphere(const char* name, const Vector3& at, Volume volume,
                              Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform()->SetPosition(at);
        if (volume.body != Body::None) {
            auto* rb = o->AddComponent<Rigidbody>();
            rb->isKinematic = volume.body == Body::Kinematic;
            rb->useGravity = false;
            if (volume.body == Body::Glider)
                rb->constraints =
                    RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
        }
        o->AddComponent<SphereCollider>()->isTrigger = volume.trigger;
        o->AddComponent<Listener>();
        return o;
    }
    static std::vector<std::string>& Heard(GameObject* o) { return o->GetComponent<Listener>()->heard; }
    void StepThrough(int lastStep) {
        while (Time::frameCount() < lastStep)
            engine.Step(0.02f);
    }
};

// Apart, touching, inside, inside, apart, apart: the spheres of radius 0.5 overlap below x = 1.
const std::vector<float> kPath = {-3.0f, -0.9f, -0.5f, 0.0f, 3.0f, 3.0f};
const std::vector<std::string> kTriggerRound = {"2:Enter:", "3:Stay:", "4:Stay:", "5:Exit:"};
const std::vector<std::string> kCollisionRound = {"3:Collision:", "4:Collision:"};
const std::vector<std::string> kSilence = {};

struct PairCase {
    const char* name;
    Volume mover;
    Volume target;
    bool useMovePosition;
    const std::vector<std::string>& expected; // each side hears these, naming the other
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerPairs : public TriggerReports, public ::testing::WithParamInterface<PairCase> {};

std::vector<std::string> Naming(const std::vector<std::string>& round, const std::string& other) {
    std::vector<std::string> out;
    for (const std::string& line : round)
        out.push_back(line + other);
    return out;
}

TEST_P(TriggerPairs, ReportInTheRightSteps) {
    const PairCase& c = GetParam();
    GameObject* target = Sphere("target", {0, 0, 0}, c.target);
    GameObject* mover = Sphere("mover", {kPath[0], 0, 0}, c.mover);
    auto* script = mover->AddComponent<Script>();
    script->xs = kPath;
    script->useMovePosition = c.useMovePosition;
    StepThrough(6);
    EXPECT_EQ(Heard(target), Naming(c.expected, "mover"));
    EXPECT_EQ(Heard(mover), Naming(c.expected, "target"));
}

constexpr Volume kStatic{Body::None, false}, kStaticTrigger{Body::None, true};
constexpr Volume kKinematic{Body::Kinematic, false}, kKinematicTrigger{Body::Kinematic, true};
constexpr Volume kDynamic{Body::Dynamic, false};
constexpr Volume kGlider{Body::Glider, false}, kGliderTrigger{Body::Glider, true};

const PairCase kPairCases[] = {
    // Bullet's own filtering would never pair these two.
    {"KinematicIntoStaticTrigger", kKinematic, kStaticTrigger, false, kTriggerRound},
    {"KinematicSweptIntoStaticTrigger", kKinematic, kStaticTrigger, true, kTriggerRound},
    {"DynamicIntoStaticTrigger", kDynamic, kStaticTrigger, false, kTriggerRound},
    {"KinematicTriggerOverStaticSolid", kKinematicTrigger, kStatic, false, kTriggerRound},
    {"TriggerMeetsTrigger", kKinematicTrigger, kKinematicTrigger, false, kTriggerRound},
    {"StaticSolidThroughStaticTrigger", kStatic, kStaticTrigger, false, kSilence},
    {"StaticTriggers", kStaticTrigger, kStaticTrigger, false, kSilence},
    {"KinematicSolidThroughStaticSolid", kKinematic, kStatic, false, kSilence},
    {"KinematicSolids", kKinematic, kKinematic, false, kSilence},
    // The first step of contact has no stay.
    {"DynamicIntoStaticSolid", kDynamic, kStatic, false, kCollisionRound},
    // The same rules for the bodies on the grid, with each other and with Bullet's colliders.
    {"GliderIntoStaticTrigger", kGlider, kStaticTrigger, false, kTriggerRound},
    {"GliderPlacedIntoStaticTrigger", kGlider, kStaticTrigger, true, kTriggerRound},
    {"GliderIntoKinematicTrigger", kGlider, kKinematicTrigger, false, kTriggerRound},
    {"GliderTriggerOverStaticSolid", kGliderTrigger, kStatic, false, kTriggerRound},
    {"GliderTriggers", kGliderTrigger, kGliderTrigger, false, kTriggerRound},
    {"GliderIntoGliderTrigger", kGlider, kGliderTrigger, false, kTriggerRound},
    {"GliderIntoStaticSolid", kGlider, kStatic, false, kCollisionRound},
};
INSTANTIATE_TEST_SUITE_P(, TriggerPairs, ::testing::ValuesIn(kPairCases), testing_support::CaseName());

// Overlapping from the first step; after step 2 something takes the mover out, and optionally puts
// it back after step 4 (while still overlapping). Switching off, hiding and destroying send no exit.
struct LeaveCase {
    const char* name;
    std::function<void(GameObject* mover)> takeOut;
    std::function<void(GameObject* mover)> putBack; // may be empty
    std::vector<std::string> expected;              // what the target hears in steps 1 to 6
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerLeaving : public TriggerReports, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaving, ReportsOnlyWhileInTheWorld) {
    const LeaveCase& c = GetParam();
    GameObject* target = Sphere("target", {0, 0, 0}, kStaticTrigger);
    GameObject* mover = Sphere("mover", {0.5f, 0, 0}, kKinematic);
    StepThrough(2);
    c.takeOut(mover);
    StepThrough(4);
    if (c.putBack) c.putBack(mover);
    StepThrough(6);
    EXPECT_EQ(Heard(target), c.expected);
}

const LeaveCase kLeaveCases[] = {
    {"ColliderSwitchedOff",
     [](GameObject* m) { m->GetComponent<SphereCollider>()->SetEnabled(false); },
     [](GameObject* m) { m->GetComponent<SphereCollider>()->SetEnabled(true); },
     {"1:Enter:mover", "2:Stay:mover", "5:Enter:mover", "6:Stay:mover"}},
    {"ObjectHidden",
     [](GameObject* m) { m->SetActive(false); },
     [](GameObject* m) { m->SetActive(true); },
     {"1:Enter:mover", "2:Stay:mover", "5:Enter:mover", "6:Stay:mover"}},
    // Destruction waits for the flush after step 3's reports.
    {"ObjectDestroyed",
     [](GameObject* m) { Destroy(m); },
     nullptr,
     {"1:Enter:mover", "2:Stay:mover", "3:Stay:mover"}},
    // Without its rigid body the mover is static, and static-static pairs never report: the pair ends.
    {"RigidbodyRemoved",
     [](GameObject* m) { Destroy(m->GetComponent<Rigidbody>()); },
     nullptr,
     {"1:Enter:mover", "2:Stay:mover", "3:Stay:mover", "4:Exit:mover"}},
    // A rebuilt shape is the same collider: the pair goes on.
    {"ShapeResized",
     [](GameObject* m) { m->GetComponent<SphereCollider>()->radius = 0.6f; },
     nullptr,
     {"1:Enter:mover", "2:Stay:mover", "3:Stay:mover", "4:Stay:mover", "5:Stay:mover", "6:Stay:mover"}},
};
INSTANTIATE_TEST_SUITE_P(, TriggerLeaving, ::testing::ValuesIn(kLeaveCases), testing_support::CaseName());

// Hides whatever enters it.
class Bouncer : public Listener {
public:
    void OnTriggerEnter(Collider& other) override {
        Note("Enter", other);
        other.gameObject()->SetActive(false);
    }
};

TEST_F(TriggerReports, HookThatHidesTheOtherSideSilencesTheRest) {
    // Created first, so told first: the mover is gone before the second gate hears of it.
    GameObject* bouncer = GameObject::Create("bouncer");
    bouncer->AddComponent<SphereCollider>()->isTrigger = true;
    bouncer->AddComponent<Bouncer>();
    GameObject* gate = Sphere("gate", {0.6f, 0, 0}, kStaticTrigger);
    GameObject* mover = Sphere("mover", {0.3f, 0, 0}, kKinematic);
    StepThrough(4);
    EXPECT_EQ(bouncer->GetComponent<Listener>()->heard, std::vector<std::string>{"1:Enter:mover"});
    EXPECT_EQ(Heard(gate), kSilence);
    EXPECT_EQ(Heard(mover), kSilence);
}

// A second collider of a body rides along with it (from its transform, so a step behind a move),
// reports for it, and never meets the body's own collider.
TEST_F(TriggerReports, SecondColliderOfABodyFollowsAndReports) {
    GameObject* body = Sphere("body", {-3, 0, 0}, kKinematic);
    GameObject* sensor = Sphere("sensor", {-2.6f, 0, 0}, kStaticTrigger, body->transform());
    GameObject* wall = Sphere("wall", {0, 0, 0}, kStatic);
    StepThrough(1);
    body->GetComponent<Rigidbody>()->MovePosition({-1.2f, 0, 0}); // the sensor goes to x = -0.8
    StepThrough(4);
    EXPECT_EQ(Heard(sensor), (std::vector<std::string>{"3:Enter:wall", "4:Stay:wall"}));
    EXPECT_EQ(Heard(body), (std::vector<std::string>{"3:Enter:wall", "4:Stay:wall"}));
    EXPECT_EQ(Heard(wall), (std::vector<std::string>{"3:Enter:sensor", "4:Stay:sensor"}));
}

TEST_F(TriggerReports, RigidbodyOnAncestorAndDisabledComponentsHearToo) {
    GameObject* body = GameObject::Create("body");
    auto* rb = body->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    body->AddComponent<Listener>()->SetEnabled(false);
    GameObject* limb = Sphere("limb", {0.5f, 0, 0}, kStatic, body->transform());
    GameObject* gate = Sphere("gate", {0, 0, 0}, kStaticTrigger);
    StepThrough(1);
    EXPECT_EQ(Heard(gate), std::vector<std::string>{"1:Enter:limb"});
    EXPECT_EQ(Heard(limb), std::vector<std::string>{"1:Enter:gate"});
    EXPECT_EQ(Heard(body), std::vector<std::string>{"1:Enter:gate"});
}

TEST_F(TriggerReports, CollisionStayCarriesContactsBothWays) {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {10, 1, 10};
    ground->AddComponent<Listener>();
    // Resting 5 mm deep in the ground's top face (y = 0).
    GameObject* ball = Sphere("ball", {0, 0.495f, 0}, kDynamic);
    ball->GetComponent<Rigidbody>()->useGravity = true;
    StepThrough(2);
    EXPECT_EQ(Heard(ball), std::vector<std::string>{"2:Collision:ground"});
    EXPECT_EQ(Heard(ground), std::vector<std::string>{"2:Collision:ball"});

    const auto* onBall = ball->GetComponent<Listener>();
    const auto* onGround = ground->GetComponent<Listener>();
    ASSERT_FALSE(onBall->lastContacts.empty());
    ASSERT_FALSE(onGround->lastContacts.empty());
    const ContactPoint& seenByBall = onBall->lastContacts.front();
    EXPECT_NEAR(seenByBall.normal.y, 1.0f, 1e-3f); // from the ground toward the ball
    EXPECT_NEAR(seenByBall.point.y, 0.0f, 0.01f);
    EXPECT_LE(seenByBall.separation, 0.0f);
    EXPECT_EQ(seenByBall.thisCollider, ball->GetComponent<Collider>());
    EXPECT_EQ(seenByBall.otherCollider, ground->GetComponent<Collider>());
    EXPECT_NEAR(onGround->lastContacts.front().normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(onGround->lastOtherBody, ball->GetComponent<Rigidbody>());
    EXPECT_EQ(onGround->lastOtherObject, ball);
    EXPECT_EQ(onBall->lastOtherBody, nullptr);
}

TEST_F(TriggerReports, SolidsJustOutOfReachReportNothingAndHoldNoContactManifold) {
    GameObject* a = Sphere("a", {0, 0, 0}, kDynamic);
    GameObject* b = Sphere("b", {0.99f, 0, 0}, kDynamic);
    for (GameObject* o : {a, b})
        o->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeAll;
    StepThrough(2);
    ASSERT_EQ(Heard(a), std::vector<std::string>{"2:Collision:b"});
    btCollisionWorld& bullet = PhysicsWorld::Of(engine).bullet();
    EXPECT_EQ(bullet.getDispatcher()->getNumManifolds(), 1);

    // 0.1 apart: beyond the contact margin, still within the broadphase's padding.
    b->transform()->SetPosition({1.1f, 0, 0});
    StepThrough(4);
    EXPECT_EQ(Heard(a), std::vector<std::string>{"2:Collision:b"});
    EXPECT_EQ(bullet.getPairCache()->getNumOverlappingPairs(), 1);
    EXPECT_EQ(bullet.getDispatcher()->getNumManifolds(), 0);

    b->transform()->SetPosition({0.99f, 0, 0});
    StepThrough(8);
    EXPECT_GT(Heard(a).size(), 1u) << "touching again reports again";
    EXPECT_EQ(bullet.getDispatcher()->getNumManifolds(), 1);
}

TEST_F(TriggerReports, SleepingBodyStopsCollisionStay) {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {10, 1, 10};
    GameObject* ball = Sphere("ball", {0, 0.495f, 0}, kDynamic);
    ball->GetComponent<Rigidbody>()->useGravity = true;
    StepThrough(300);
    ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    const std::vector<std::string> before = Heard(ball);
    StepThrough(310);
    EXPECT_EQ(Heard(ball), before);
    ball->GetComponent<Rigidbody>()->WakeUp();
    StepThrough(311);
    EXPECT_EQ(Heard(ball).back(), "311:Collision:ground");
}

} // namespace
