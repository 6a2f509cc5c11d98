// The gliding bodies on the grid: which bodies glide, that they move as Bullet's bodies do, push
// apart without stacking, sleep and wake, hand their pairs over when they stop gliding, and that
// queries see them.
#include "platform/physics/grid/PlanarWorld.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Shapes.h"
#include "platform/physics/bullet/PhysicsWorld.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Sets up bodies locked in height and rotation, steps the engine, and checks both which of them
// the planar world took in and how they then behave beside ordinary Bullet bodies. Whether a body
// glides is settled when the engine steps or the transforms are synced, so the tests do one of
// these before they count gliders or query them. Motion is judged against a Bullet twin, contacts
// by the distances left between round bodies, and trigger pairs by a component that logs events.
// The query tests build a fixed scene and sync it without stepping.
constexpr float kStep = 0.02f;
// Needed for gliding but not enough: the collider must also be round and the body not kinematic,
// and at least one axis of the plane must stay free.
constexpr RigidbodyConstraints kGlides =
    RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;

class Entries : public Component {
public:
    // Events in the order they arrived, as text such as "Enter:faller", so a repeated enter or an
    // early exit shows up as an extra entry.
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider& other) override { heard.push_back("Enter:" + other.name()); }
    void OnTriggerExit(Collider& other) override { heard.push_back("Exit:" + other.name()); }
};

class PlanarBodies : public testing_support::EngineTest {
protected:
    // A character-sized capsule (radius 0.25, 1 tall) standing on y = 0.
    static Rigidbody* Member(const char* name, const Vector3& at, RigidbodyConstraints constraints = kGlides,
                             bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(at);
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->radius = 0.25f;
        capsule->height = 1;
        // Raises the capsule to span y = 0 to 1 above its object. Its straight side runs from 0.25
        // to 0.75, so queries at y = 0.5 meet the full radius of 0.25.
        capsule->center = {0, 0.5f, 0};
        capsule->isTrigger = trigger;
        auto* rb = o->AddComponent<Rigidbody>();
        // Freeing the height alone therefore does not make a member fall; a test that wants that
        // has to turn gravity on too.
        rb->useGravity = false;
        rb->constraints = constraints;
        return rb;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine.Step(kStep);
    }
    // Reads the planar world's own count, so a change of constraints shows only after a step.
    size_t Gliding() { return PhysicsWorld::Of(engine).planar().size(); }
};

struct GlideCase {
    const char* name;
    RigidbodyConstraints constraints;
    bool kinematic;
    // True gives the body a box collider, false a sphere.
    bool box;
    bool glides;
};
void PrintTo(const GlideCase& c, std::ostream* os) {
    *os << c.name;
}

class WhichBodiesGlide : public PlanarBodies, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(WhichBodiesGlide, HeightAndTurnLockedRoundBodiesOnly) {
    const GlideCase& c = GetParam();
    GameObject* o = GameObject::Create("body");
    if (c.box)
        o->AddComponent<BoxCollider>();
    else
        o->AddComponent<SphereCollider>();
    auto* rb = o->AddComponent<Rigidbody>();
    rb->constraints = c.constraints;
    rb->isKinematic = c.kinematic;
    // One step lets the engine sort the new body into the planar world or Bullet's.
    Steps(1);
    EXPECT_EQ(Gliding(), c.glides ? 1u : 0u);
}

using C = RigidbodyConstraints;
// Each refused case departs from the first in one respect. A further lock on x still leaves z to
// glide along, while FreezeAll leaves no motion at all and is refused although it contains both
// locks of kGlides.
const GlideCase kGlideCases[] = {
    {"HeightAndTurnLocked", kGlides, false, false, true},
    {"AlsoOneAxisOfThePlane", kGlides | C::FreezePositionX, false, false, true},
    {"Kinematic", kGlides, true, false, false},
    {"Box", kGlides, false, true, false},
    {"TurnFree", C::FreezePositionY, false, false, false},
    {"HeightFree", C::FreezeRotation, false, false, false},
    {"HeldEverywhere", C::FreezeAll, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(, WhichBodiesGlide, ::testing::ValuesIn(kGlideCases), testing_support::CaseName());

// The same velocity, drag, forces and impulses on a glider and on a Bullet body that may turn.
TEST_F(PlanarBodies, MoveAsBulletBodiesDo) {
    Rigidbody* glider = Member("glider", {0, 0, 0});
    // Without the rotation lock this one stays with Bullet. It stands 50 away on z so that the two
    // never meet, and the comparison takes that offset off again.
    Rigidbody* bullet = Member("bullet", {0, 0, 50}, C::FreezePositionY);
    Steps(1);
    // If both glided, or neither did, the comparison below would set one way of moving against
    // itself.
    ASSERT_EQ(Gliding(), 1u);
    for (Rigidbody* rb : {glider, bullet}) {
        rb->mass = 2;
        rb->drag = 8;
        // The upward 5 has to be dropped by the height lock; the checks after the loop expect a y
        // velocity and height of exactly 0.
        rb->SetVelocity({3, 5, -1});
    }
    for (int i = 0; i < 20; ++i) {
        for (Rigidbody* rb : {glider, bullet}) {
            rb->AddForce({4, 0, 1});
            // With mass 2 this impulse adds 3 to the z velocity, while the velocity change four
            // steps later takes 1 off x whatever the mass.
            if (i == 5) rb->AddForce({0, 0, 6}, ForceMode::Impulse);
            if (i == 9) rb->AddForce({-1, 0, 0}, ForceMode::VelocityChange);
        }
        Steps(1);
        const Vector3 moved = glider->position(), reference = bullet->position() - Vector3(0, 0, 50);
        // Assertions inside the loop stop at the first step where the two part, before the
        // difference builds up.
        ASSERT_NEAR(moved.x, reference.x, 1e-4f) << "step " << i;
        ASSERT_NEAR(moved.z, reference.z, 1e-4f) << "step " << i;
        ASSERT_NEAR(glider->velocity().x, bullet->velocity().x, 1e-4f) << "step " << i;
        ASSERT_NEAR(glider->velocity().z, bullet->velocity().z, 1e-4f) << "step " << i;
    }
    EXPECT_EQ(glider->velocity().y, 0);
    EXPECT_EQ(glider->transform()->position().y, 0);
    EXPECT_EQ(glider->transform()->position(), glider->position());
}

// Thirty members dropped on one spot spread into a disc where neighbours touch: none inside
// another, none flung away, none lifted.
TEST_F(PlanarBodies, PushApartWithoutStackingOrScattering) {
    std::vector<Rigidbody*> members;
    for (int i = 0; i < 30; ++i) {
        // A tight spiral: the radius grows from 0 to 0.145, so all thirty overlap at the start,
        // yet no two share a position and each pair has a direction to part in.
        const float a = float(i) * 2.4f, r = 0.005f * float(i);
        members.push_back(Member("m", {r * std::cos(a), 0, r * std::sin(a)}));
        // Drag takes off 8 * 0.02 = 16% of the speed each step, so members pushed apart come to
        // rest instead of drifting on.
        members.back()->drag = 8;
    }
    Steps(150);
    float closest = INFINITY, farthest = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        const Vector3 p = members[i]->transform()->position();
        EXPECT_EQ(p.y, 0);
        farthest = std::max(farthest, Magnitude(p));
        for (size_t j = i + 1; j < members.size(); ++j)
            closest = std::min(closest, Distance(p, members[j]->transform()->position()));
    }
    // Touching members are 0.5 apart, centre to centre; 0.05 is allowed for overlap that remains.
    EXPECT_GT(closest, 0.45f) << "two members of radius 0.25 overlap";
    EXPECT_LT(farthest, 2.0f) << "a disc of 30 touching members is about 1.6 across";
}

TEST_F(PlanarBodies, StillGliderSleepsAndAMovingOneWakesAndPushesIt) {
    Rigidbody* resting = Member("resting", {0, 0, 0});
    Rigidbody* pusher = Member("pusher", {-2, 0, 0});
    Steps(120);
    // The test needs a sleeper to start with, as a body still awake would hide a missing wake-up.
    ASSERT_TRUE(resting->IsSleeping());
    for (int i = 0; i < 60; ++i) {
        // Set again before each step, so that contact cannot slow the pusher for good. At 0.04 a
        // step it would cover 2.4 and reach x = 0.4 if nothing held it back, and it meets the
        // resting one at -0.5.
        pusher->SetVelocity({2, 0, 0});
        Steps(1);
    }
    EXPECT_FALSE(resting->IsSleeping());
    EXPECT_GT(resting->transform()->position().x, 0.3f);
    // The pusher must stay behind by about two radii, so passing through the other member does not
    // count as pushing it.
    EXPECT_GT(resting->transform()->position().x - pusher->transform()->position().x, 0.45f);
}

// Bullet's solids hold a glider off, and a Bullet body it meets takes the push back.
TEST_F(PlanarBodies, SolidsOfBulletPushAndArePushed) {
    GameObject* wall = GameObject::Create("wall");
    wall->transform()->SetPosition({0, 0.5f, 0});
    wall->AddComponent<BoxCollider>()->size = {1, 1, 4};
    // The wall's face is at x = 0.5 and the capsule's near side at 0.65 - 0.25 = 0.4. It is clear
    // of the wall at x = 0.75, which the checks bracket with 0.74 and 0.9.
    Rigidbody* leaning = Member("leaning", {0.65f, 0, 0}); // 10 cm into the wall
    leaning->drag = 8;
    GameObject* ball = GameObject::Create("ball");
    // At z = 5 the ball and the struck member are well past the wall, which ends at z = 2, so the
    // two encounters do not disturb each other.
    ball->transform()->SetPosition({-2, 0.5f, 5});
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    // With no constraints set, this body stays with Bullet.
    auto* rolling = ball->AddComponent<Rigidbody>();
    rolling->useGravity = false;
    Rigidbody* struck = Member("struck", {0, 0, 5});
    Steps(1);
    rolling->SetVelocity({2, 0, 0});
    // The ball has 1.5 to cover before the surfaces meet at x = -0.5, about 38 steps at speed 2,
    // which leaves a dozen steps for the push.
    Steps(50);
    EXPECT_GT(leaning->transform()->position().x, 0.74f) << "out of the wall";
    EXPECT_LT(leaning->transform()->position().x, 0.9f) << "and no further than the push";
    EXPECT_GT(struck->transform()->position().x, 0.1f);
    // The ball must have lost some of its speed of 2, which shows that the push acts on the Bullet
    // body as well as on the glider.
    EXPECT_LT(rolling->velocity().x, 1.9f);
    EXPECT_LT(ball->transform()->position().x, struck->transform()->position().x - 0.45f);
}

// A member running into a gap stops gliding (height free, gravity on): it falls in Bullet now,
// and its pair with the gap's volume goes on without a new enter, until it has fallen out.
TEST_F(PlanarBodies, ABodyThatStopsGlidingKeepsItsPairs) {
    GameObject* gap = GameObject::Create("gap");
    auto* volume = gap->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    // The volume reaches from y = -1 to 1, and the faller, 1 tall, starts inside it.
    volume->size = {4, 2, 4};
    auto* entries = gap->AddComponent<Entries>();
    Rigidbody* faller = Member("faller", {0, 0, 0}, kGlides, true);
    faller->SetVelocity({0, 0, 0.5f});
    Steps(2);
    // The pair has to exist while the body still glides, otherwise there would be nothing to hand
    // over.
    ASSERT_EQ(entries->heard, std::vector<std::string>{"Enter:faller"});
    // Frees the height and locks the plane, so the faller drops straight down and can leave the
    // volume only through its bottom.
    faller->constraints = C::FreezePositionX | C::FreezePositionZ | C::FreezeRotation;
    faller->useGravity = true;
    Steps(1);
    EXPECT_EQ(Gliding(), 0u);
    // Still the single enter: the change of worlds must produce neither an exit nor a second
    // enter.
    EXPECT_EQ(entries->heard, std::vector<std::string>{"Enter:faller"});
    Steps(60);
    // The capsule's top is 1 above its object, so it clears the volume's bottom at -1 once the
    // object is below -2.
    EXPECT_LT(faller->transform()->position().y, -2);
    EXPECT_EQ(entries->heard, (std::vector<std::string>{"Enter:faller", "Exit:faller"}));
}

class GliderQueries : public PlanarBodies {
protected:
    // The order of creation is part of the test, since the overlap results list the gliders in it.
    // The wall is made last, so finding it first shows that Bullet's colliders come ahead of the
    // gliders.
    GliderQueries() {
        Member("near", {2, 0, 0});
        Member("far", {6, 0, 0});
        Member("twin", {-2, 0, 0});
        Member("ghost", {4, 0, 0}, kGlides, true)->gameObject()->SetLayer(LayerMask::NameToLayer("Water"));
        GameObject* wall = GameObject::Create("wall");
        wall->transform()->SetPosition({0, 0.5f, 8});
        wall->AddComponent<BoxCollider>();
        // No step runs in these tests, so this sync alone has to make the members visible to
        // queries.
        Physics::SyncTransforms();
    }
    static std::vector<std::string>
    Overlap(const Vector3& at, float radius, int mask = Physics::kAllLayers,
            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        // Left in the order the query returned them, because that order is what the test checks.
        std::vector<std::string> names;
        for (Collider* c : Physics::OverlapSphere(at, radius, mask, triggers))
            names.push_back(c->name());
        return names;
    }
};

TEST_F(GliderQueries, OverlapFindsBulletCollidersThenGlidersInTheOrderTheyCame) {
    // The sides of "near" and "twin" are both 2 - 0.25 = 1.75 from the centre, so 1.76 touches the
    // two of them and 1.74 neither.
    EXPECT_EQ(Overlap({0, 0.5f, 0}, 1.76f), (std::vector<std::string>{"near", "twin"}));
    EXPECT_EQ(Overlap({0, 0.5f, 0}, 1.74f), std::vector<std::string>{});
    EXPECT_EQ(Overlap({0, 0.5f, 0}, 100), (std::vector<std::string>{"wall", "near", "far", "twin", "ghost"}));
    EXPECT_EQ(Overlap({0, 0.5f, 0}, 100, Physics::kAllLayers, QueryTriggerInteraction::Ignore),
              (std::vector<std::string>{"wall", "near", "far", "twin"}));
    EXPECT_EQ(Overlap({0, 0.5f, 0}, 100, LayerMask::GetMask("Water")), std::vector<std::string>{"ghost"});

    GameObject::Find("near")->transform()->SetPosition({-6, 0, 0});
    EXPECT_EQ(Overlap({2, 0.5f, 0}, 0.3f), std::vector<std::string>{"near"}) << "until the next sync";
    Physics::SyncTransforms();
    EXPECT_EQ(Overlap({2, 0.5f, 0}, 0.3f), std::vector<std::string>{});
}

TEST_F(GliderQueries, RaycastHitsTheNearestGliderFromOutside) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vec3::right, hit));
    EXPECT_EQ(hit.collider->name(), "near");
    EXPECT_NEAR(hit.distance, 1.75f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_EQ(hit.rigidbody, GameObject::Find("near")->GetComponent<Rigidbody>());
    // The ray starts on the axis of "near", which is passed over as A is for Bullet's colliders.
    // The next in line is "ghost", a trigger on "Water", so triggers and that layer count by
    // default for gliders too.
    ASSERT_TRUE(Physics::Raycast({2, 0.5f, 0}, Vec3::right, hit)) << "from inside near";
    EXPECT_EQ(hit.collider->name(), "ghost");
    // The cap's top is at y = 1, 4 below the start. The member is not skipped here, since this ray
    // begins outside it.
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, Vec3::down, hit)) << "onto the top cap";
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, Vec3::forward, hit));
    EXPECT_EQ(hit.collider->name(), "wall");
    // The limit of 1.7 ends just short of the side of "near" at 1.75.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, Vec3::right, hit, 1.7f));
}

} // namespace
