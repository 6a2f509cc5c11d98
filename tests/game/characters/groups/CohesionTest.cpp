// The push that spreads player members apart: 1/distance from each neighbour tagged "Player", then
// the damping of large pushes.
#include "characters/groups/Cohesion.h"
#include "game/characters/CharacterFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/CaseName.h"

using namespace platform;
using namespace characters_test;

namespace {

struct PushCase {
    const char* name;
    int neighbours;
    // One unit gives 0.3 / 1 = 0.3, and 0.02 gives 15, so ten neighbours there make 150, halved to
    // 75. At 0.0125 fifty make 1200, which becomes 600 and then 60.
    float distance; // each neighbour's, along -x
    float expected; // magnitude of the push
    // The exact messages Push is to log, in order; an empty list means it has to stay silent.
    std::vector<std::string> logs;
};

class CharacterCohesion : public CharacterTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(CharacterCohesion, PushesAwayFromCloseNeighboursAndDampsLargePushes) {
    const PushCase& c = GetParam();
    for (int i = 0; i < c.neighbours; ++i) {
        GameObject* neighbour = GameObject::Create("N");
        neighbour->SetTag("Player");
        // All neighbours share one spot, so their pushes point the same way and add up to a plain
        // multiple of one push.
        neighbour->transform()->SetPosition({-c.distance, 0, 0});
        neighbour->AddComponent<SphereCollider>()->radius = 0.001f;
    }
    // Half a unit away but without the tag. If it were counted it would add 0.3 / 0.5 = 0.6 and
    // miss the expected magnitudes.
    GameObject* other = GameObject::Create("NotPlayer");
    other->transform()->SetPosition({-0.5f, 0, 0});
    other->AddComponent<SphereCollider>();

    GameObject* self = GameObject::Create("Self");
    self->SetTag("Player");
    self->AddComponent<Rigidbody>()->useGravity = false;
    self->AddComponent<SphereCollider>();
    auto* cohesion = self->AddComponent<Cohesion>();
    // The test runs no frame, so the positions set above have to be handed to physics here before
    // Push is asked for neighbours.
    Physics::SyncTransforms();
    log.Clear();

    const Vector3 push = cohesion->Push();
    // The tolerance is a thousandth of the expected push; the small constant keeps it above zero
    // when the expected push is 0.
    EXPECT_NEAR(Magnitude(push), c.expected, c.expected * 1e-3f + 1e-6f);
    // A zero push has no direction to check.
    if (c.expected > 0) {
        EXPECT_GT(push.x, 0) << "away from the neighbours";
    }
    std::vector<std::string> logged;
    for (const LogLine& line : log.lines())
        logged.push_back(line.text);
    EXPECT_EQ(logged, c.logs);
}

// 0.3 / distance per neighbour; above 100 halved, then above 500 divided by ten.
INSTANTIATE_TEST_SUITE_P(
    Character, CharacterCohesion,
    ::testing::Values(
        PushCase{"TooCloseAddsNothing", 1, 0.005f, 0, {}}, PushCase{"OneAtOneUnit", 1, 1, 0.3f, {}},
        PushCase{"BigIsHalved", 10, 0.02f, 75, {"big force"}},
        PushCase{"VeryBigIsCutTwice", 50, 0.0125f, 60, {"big force", "very big force"}},
        PushCase{"StillTooBig", 100, 0.0125f, 120, {"big force", "very big force", "very very big"}}),
    testing_support::CaseName());

} // namespace
