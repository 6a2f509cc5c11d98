// Where a group puts a new member: with no free spot in the disc, the farthest spot it tried.
#include "characters/groups/GroupPlacement.h"
#include "data/G.h"
#include "game/characters/CharacterFixture.h"

using namespace platform;
using namespace characters_test;

namespace {

class GroupPlacementTest : public CharacterTest {};

TEST_F(GroupPlacementTest, WithNoFreeSpotTheFarthestTriedSpotIsTaken) {
    // The second of two figures when the first stands at the centre: nothing in the disc is a range away.
    RoleControl* first = Spawn("First", nullptr, RoleType::None, {0, 0, 0});
    const float range = 1.5f;
    const Vector3 spot = FindFreeSpot({0, 0, 0}, range - 0.3f, range, {Ref<RoleControl>(first)});
    const float distance = G::PointXZDistance(spot, {0, 0, 0});
    EXPECT_LE(distance, range - 0.3f + 1e-4f);
    EXPECT_GT(distance, 0.95f * (range - 0.3f)) << "the best of many tries lies near the edge";
}

} // namespace
