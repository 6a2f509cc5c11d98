// Ray casts and sphere overlaps: nearest hit, layer masks, trigger handling, the origin inside a
// collider, scale, and what a query sees between syncs.
#include "platform/physics/Physics.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "support/EngineFixture.h"

#include "support/CaseName.h"
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Along +x from the origin: a box A on "Default" at x = 2, a trigger sphere T on "Water" at x = 5,
// a box B on "Obstacle" at x = 8 and a box C on "Ignore Raycast" at x = 11; all one unit across.
class RaycastQueries : public testing_support::EngineTest {
protected:
    RaycastQueries() {
        Box("A", 2, "Default");
        GameObject* t = GameObject::Create("T");
        t->transform()->SetPosition({5, 0, 0});
        t->SetLayer(LayerMask::NameToLayer("Water"));
        t->AddComponent<SphereCollider>()->isTrigger = true;
        Box("B", 8, "Obstacle");
        Box("C", 11, "Ignore Raycast");
        Physics::SyncTransforms();
    }
    // The box collider keeps its default size, which the expected distances take as one unit. A at
    // x = 2 therefore shows the ray its near face at x = 1.5, and B at x = 8 shows its face at
    // 7.5.
    static GameObject* Box(const char* name, float x, const char* layer) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition({x, 0, 0});
        o->SetLayer(LayerMask::NameToLayer(layer));
        o->AddComponent<BoxCollider>();
        return o;
    }
    // The name of what a ray along +x hits first, or "" for nothing.
    static std::string FirstAlongX(const Vector3& origin, float maxDistance = Physics::kInfinity,
                                   int mask = Physics::kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        // The hit is read only when Raycast returns true; on a miss the empty name stands for
        // nothing, so callers can compare strings without checking a flag first.
        RaycastHit hit;
        return Physics::Raycast(origin, Vec3::right, hit, maxDistance, mask, triggers) ? hit.collider->name()
                                                                                       : "";
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders)
            names.push_back(c->name());
        // Sorting frees the tests from the order in which the query returns colliders. It also
        // means that an expected list has to be written alphabetically, as in A, B, C, T.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// One ray along +x through the scene of RaycastQueries, with the filter settings to use and what
// it should meet.
struct RayCase {
    const char* name;
    Vector3 origin;
    float maxDistance;
    std::vector<const char*> layers; // empty: the default ray mask
    QueryTriggerInteraction triggers;
    // Matters only when triggers is UseGlobal. CollideOverridesGlobalSwitch sets it to false and
    // still expects T, because Collide has the last word.
    bool globalHitsTriggers;
    const char* expected; // "" for no hit
    // Measured from the origin to the surface that is hit, not to the object's centre, and not
    // looked at when no hit is expected.
    float distance;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastCases : public RaycastQueries, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, HitsTheNearestEligibleCollider) {
    const RayCase& c = GetParam();
    // Set from the case every time, so no case depends on what another left behind.
    Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
    int mask = Physics::kDefaultRaycastLayers;
    // Listed layers replace the default mask rather than add to it. {"Water", "Obstacle"} thus
    // drops "Default", and the ray passes A at 1.5 to reach T at 4.5.
    if (!c.layers.empty()) {
        mask = 0;
        for (const char* layer : c.layers)
            mask |= LayerMask::GetMask(layer);
    }
    RaycastHit hit;
    // The direction has length 2 on purpose: distances must come back in world units, not in
    // multiples of the vector. A is expected at 1.5, not 0.75, and a limit of 1.4 must fall short
    // of it, where 1.4 times the vector would reach 2.8.
    const bool found = Physics::Raycast(c.origin, {2, 0, 0}, hit, c.maxDistance, mask, c.triggers);
    ASSERT_EQ(found ? hit.collider->name() : "", c.expected);
    if (!found) return;
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
    // The rays run along the x axis, so the hit point lies at the origin's x plus the distance:
    // from x = 9, C is met at 9 + 1.5 = 10.5.
    EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 2e-3f);
    // The normal points out of the surface, back against the ray.
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // None of these colliders has a Rigidbody, so the hit reports the collider's own transform.
    // HitNamesTheRigidbodyTransform covers the other case.
    EXPECT_EQ(hit.transform, hit.collider->transform());
}

using Q = QueryTriggerInteraction;
// Expected distances follow from the near surface, half a unit before each centre. A ray starting
// at x = 2 is inside A and goes on to T: 5 - 0.5 - 2 = 2.5. One starting at x = 5 is inside T and
// goes on to B: 8 - 0.5 - 5 = 2.5.
const RayCase kRayCases[] = {
    {"NearestFirst", {0, 0, 0}, Physics::kInfinity, {}, Q::UseGlobal, true, "A", 1.5f},
    {"MaskSkipsNearest", {0, 0, 0}, Physics::kInfinity, {"Water", "Obstacle"}, Q::UseGlobal, true, "T", 4.5f},
    {"IgnoredTriggerIsPassed",
     {0, 0, 0},
     Physics::kInfinity,
     {"Water", "Obstacle"},
     Q::Ignore,
     true,
     "B",
     7.5f},
    {"GlobalSwitchOffPassesTriggers",
     {0, 0, 0},
     Physics::kInfinity,
     {"Water", "Obstacle"},
     Q::UseGlobal,
     false,
     "B",
     7.5f},
    {"CollideOverridesGlobalSwitch",
     {0, 0, 0},
     Physics::kInfinity,
     {"Water", "Obstacle"},
     Q::Collide,
     false,
     "T",
     4.5f},
    {"DefaultMaskSkipsIgnoreRaycast", {9, 0, 0}, Physics::kInfinity, {}, Q::UseGlobal, true, "", 0},
    {"IgnoreRaycastHitWhenAsked",
     {9, 0, 0},
     Physics::kInfinity,
     {"Ignore Raycast"},
     Q::UseGlobal,
     true,
     "C",
     1.5f},
    {"ShortOfTheTarget", {0, 0, 0}, 1.4f, {}, Q::UseGlobal, true, "", 0},
    {"ReachesTheTarget", {0, 0, 0}, 1.6f, {}, Q::UseGlobal, true, "A", 1.5f},
    {"OriginInsideIsPassed", {2, 0, 0}, Physics::kInfinity, {}, Q::UseGlobal, true, "T", 2.5f},
    {"OriginInsideTriggerIsPassed", {5, 0, 0}, Physics::kInfinity, {}, Q::UseGlobal, true, "B", 2.5f},
};
INSTANTIATE_TEST_SUITE_P(, RaycastCases, ::testing::ValuesIn(kRayCases), testing_support::CaseName());

// A moved transform reaches the queries only with the next sync, while disabling a collider or
// deactivating its object counts at once.
TEST_F(RaycastQueries, SeesTheLastSyncAndOnlyCollidersInTheWorld) {
    GameObject* a = GameObject::Find("A");
    a->transform()->SetPosition({2, 10, 0});
    EXPECT_EQ(FirstAlongX({0, 0, 0}), "A"); // not synced yet
    Physics::SyncTransforms();
    EXPECT_EQ(FirstAlongX({0, 0, 0}), "T");

    // No sync follows this or the deactivation below, so each of the next two rays has to see the
    // change right away. The nearest hit moves on from T to B, then to nothing, since C's layer is
    // outside the default mask.
    GameObject::Find("T")->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(FirstAlongX({0, 0, 0}), "B");
    GameObject::Find("B")->SetActive(false);
    EXPECT_EQ(FirstAlongX({0, 0, 0}), "");
}

TEST_F(RaycastQueries, ScaleStretchesTheShape) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({0, 0, 20});
    ball->transform()->SetLocalScale({2, 2, 2});
    ball->AddComponent<SphereCollider>(); // radius 0.5, scaled to 1
    GameObject* pillar = GameObject::Create("pillar");
    pillar->transform()->SetPosition({0, 0, 30});
    pillar->transform()->SetLocalScale({1, 3, 1});
    auto* capsule = pillar->AddComponent<CapsuleCollider>(); // 2 tall, scaled to 6
    // Set before the sync, and left at 0.25 by the scale, whose x and z are 1; only the height
    // grows, by the y scale of 3.
    capsule->radius = 0.25f;
    Physics::SyncTransforms();

    RaycastHit hit;
    // The scaled ball reaches up to y = 1, so a ray from y = 10 travels 9.
    ASSERT_TRUE(Physics::Raycast({0, 10, 20}, Vec3::down, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 2e-3f);
    // The pillar is 6 tall around y = 0, so its top is at 3 and the ray travels 10 - 3 = 7.
    ASSERT_TRUE(Physics::Raycast({0, 10, 30}, Vec3::down, hit));
    EXPECT_NEAR(hit.distance, 7.0f, 2e-3f);
    // From x = -5 to the capsule's side at -0.25 is 4.75, which shows that the y scale did not
    // widen it.
    ASSERT_TRUE(Physics::Raycast({-5, 0, 30}, Vec3::right, hit));
    EXPECT_NEAR(hit.distance, 4.75f, 2e-3f);

    ball->transform()->SetLocalScale({3, 1, 1}); // the largest axis counts
    Physics::SyncTransforms();
    // A sphere stays a sphere under uneven scale: the radius becomes 0.5 * 3 = 1.5 even upwards,
    // where the scale is 1, so the ray travels 10 - 1.5 = 8.5.
    ASSERT_TRUE(Physics::Raycast({0, 10, 20}, Vec3::down, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 2e-3f);
}

// For a collider on a child of a body, the hit names the child's collider but the body's Rigidbody
// and transform.
TEST_F(RaycastQueries, HitNamesTheRigidbodyTransform) {
    GameObject* body = GameObject::Create("body");
    body->transform()->SetPosition({0, 0, -5});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* limb = GameObject::Create("limb", body->transform());
    limb->AddComponent<SphereCollider>();
    Physics::SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, Vec3::forward, hit));
    EXPECT_EQ(hit.collider, limb->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform, body->transform());
}

struct OverlapCase {
    const char* name;
    Vector3 center;
    float radius;
    // Passed to the query as raw bits, one for each layer number: 1 << 4 selects layer 4, the one
    // T is on.
    int mask;
    QueryTriggerInteraction triggers;
    // In alphabetical order, because Names sorts what the query found.
    std::vector<std::string> expected;
};
void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsOverlap : public RaycastQueries, public ::testing::WithParamInterface<OverlapCase> {};

// The corner cases measure to A's nearest corner, (2.5, 0.5, 0.5). From (2.9, 0.9, 0.9) that is
// 0.4 along each axis, or sqrt(0.48) = 0.693, so a radius of 0.7 touches and 0.6 does not,
// although 0.6 exceeds the offset on each single axis.
TEST_P(PhysicsOverlap, FindsCollidersTouchingOrInside) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(Names(Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers)), c.expected);
}

// A's face and T's surface are both 1 away from x = 3.5.
const OverlapCase kPhysicsOverlap[] = {
    {"InsideOne", {2, 0.2f, 0}, 0.1f, Physics::kAllLayers, Q::UseGlobal, {"A"}},
    {"JustShort", {3.5f, 0, 0}, 0.99f, Physics::kAllLayers, Q::UseGlobal, {}},
    {"TouchingTwo", {3.5f, 0, 0}, 1.01f, Physics::kAllLayers, Q::UseGlobal, {"A", "T"}},
    {"TriggersIgnored", {3.5f, 0, 0}, 1.01f, Physics::kAllLayers, Q::Ignore, {"A"}},
    {"MaskedToWater", {3.5f, 0, 0}, 1.01f, 1 << 4, Q::UseGlobal, {"T"}},
    {"AllLayersByDefault", {6, 0, 0}, 20, Physics::kAllLayers, Q::UseGlobal, {"A", "B", "C", "T"}},
    {"CornerCountsTouching", {2.9f, 0.9f, 0.9f}, 0.7f, Physics::kAllLayers, Q::UseGlobal, {"A"}},
    {"CornerMissed", {2.9f, 0.9f, 0.9f}, 0.6f, Physics::kAllLayers, Q::UseGlobal, {}},
};
INSTANTIATE_TEST_SUITE_P(, PhysicsOverlap, ::testing::ValuesIn(kPhysicsOverlap), testing_support::CaseName());

} // namespace
