// Gears from their template slide between their points at their speed, whatever the points.
#include "level_objects/traps/GearControl.h"
#include "game/level_objects/LevelObjectFixture.h"
#include "support/CaseName.h"

#include <utility>
#include <vector>

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

struct GearCase {
    const char* name;
    float gearX, point1X, point2X, speed;
    std::vector<std::pair<float, float>> xAt; // seconds, gear x
};

class GearTest : public LevelObjectTest, public testing::WithParamInterface<GearCase> {};

TEST_P(GearTest, SlidesBetweenItsPointsAtItsSpeed) {
    const GearCase& c = GetParam();
    auto* gear = Place("Gear")->GetComponent<GearControl>();
    gear->gear->SetLocalPosition({c.gearX, 0, 0});
    gear->point1->SetLocalPosition({c.point1X, 0, 0});
    gear->point2->SetLocalPosition({c.point2X, 0, 0});
    gear->Speed = c.speed;
    for (const auto& [seconds, x] : c.xAt) {
        RunUntil(seconds);
        EXPECT_NEAR(gear->gear->position().x, x, 0.1f) << seconds << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gears, GearTest,
    testing::Values(
        GearCase{"TenApartAtFiveTakeTwoSecondsALeg", -5, -5, 5, 5, {{1, 0}, {2, 5}, {3, 0}, {4, -5}, {5, 0}}},
        GearCase{"FirstLegFromWhereTheGearStands", 0, 5, -5, 5, {{0.5f, 2.5f}, {1, 5}, {2, 0}, {3, -5}}},
        // Both legs have no length: the routine must still give the frame back.
        GearCase{"PointsOnTheGear", 2, 2, 2, 5, {{0.5f, 2}, {1, 2}}},
        GearCase{"PointsTogetherAwayFromTheGear", 0, 4, 4, 2, {{1, 2}, {2, 4}, {3, 4}}},
        GearCase{"SpeedZeroNeverMoves", 0, -5, 5, 0, {{1, 0}, {3, 0}}}),
    testing_support::CaseName());

} // namespace
} // namespace level_objects_test
