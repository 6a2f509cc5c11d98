// Ground turns from their template: which way the crowd is swung, and that a turn fires once.
#include "level_objects/GroundTurn.h"
#include "game/level_objects/LevelObjectFixture.h"
#include "platform/physics/Collider.h"
#include "support/CaseName.h"

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

struct TurnCase {
    const char* name;
    const char* entered; // the volume the first member runs into
    const char* other;
    Vector3 from, to; // where RotateDiretion starts and ends, for the turn placed at (10, 0, 20)
    int angle;
};

class GroundTurnTest : public LevelObjectTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(GroundTurnTest, TheFirstMemberInEitherVolumeTurnsItsCrowdOnce) {
    const TurnCase& c = GetParam();
    GameObject* turn = Place("GroundTurn", {10, 0, 20});
    RecordingCrowd* crowd = Crowd("Crowd");
    RecordingCrowd* behind = Crowd("Behind");
    MemberAt("First", crowd, *turn->transform()->Find(c.entered));
    engine.RunFrames(6); // several physics steps: staying in the volume turns nothing more
    const Vector3 center{18, 0, 20};
    EXPECT_EQ(crowd->calls, std::vector<std::string>{"RotateDiretion " + Text(c.from) + " " + Text(c.to) +
                                                     " " + Text(center) + " " + std::to_string(c.angle)});
    for (auto* volume : turn->GetComponentsInChildren<Collider>())
        EXPECT_FALSE(volume->enabled());

    MemberAt("Next", behind, *turn->transform()->Find(c.other));
    engine.RunFrames(3);
    EXPECT_EQ(behind->calls, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Turns, GroundTurnTest,
    testing::Values(TurnCase{"Plus90", "RightTurn", "LeftTurn", {10, 0, 20}, {18, 0, 28}, 90},
                    TurnCase{"Minus90", "LeftTurn", "RightTurn", {18, 0, 28}, {10, 0, 20}, -90}),
    testing_support::CaseName());

TEST_F(LevelObjectTest, AHiddenTurnTurnsNobody) {
    GameObject* turn = Place("GroundTurn");
    turn->GetComponent<GroundTurn>()->Hide();
    RecordingCrowd* crowd = Crowd("Crowd");
    MemberAt("A", crowd, *turn->transform()->Find("RightTurn"));
    MemberAt("B", crowd, *turn->transform()->Find("LeftTurn"));
    engine.RunFrames(3);
    EXPECT_EQ(crowd->calls, std::vector<std::string>{});
}

} // namespace
} // namespace level_objects_test
