// Running, steering, speed pads, ground turns and the slope profile.
#include "game/crowd/CrowdFixture.h"
#include "platform/device/Input.h"
#include "support/CaseName.h"

using namespace platform;

namespace crowd_test {
namespace {

struct DragCase {
    const char* name;
    float startX;
    float pixels; // on a 1080-pixel screen: 25 units per full width
    float endX;
};

class DragTest : public CrowdTest, public testing::WithParamInterface<DragCase> {};

// 21.6 pixels are 21.6 / 1080 * 25 = 0.5 units, so 7 becomes 7.5. 43.2 pixels are a whole unit and
// would land on 8, so the crowd stays at 7 instead of being clamped to the edge. From 7.9, a drag
// of -216 pixels moves 5 units back to 2.9.
TEST_P(DragTest, StepThatWouldReachTheLaneEdgeIsDroppedWhole) {
    const DragCase& c = GetParam();
    // Steering is ignored until the first touch, so without this call every case would stay at its
    // start.
    crowd->TouchStart();
    crowd->transform()->SetLocalPosition({c.startX, 0, 0});
    crowd->TouchMove({c.pixels, 300});
    EXPECT_NEAR(crowd->transform()->localPosition().x, c.endX, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest,
                         testing::Values(DragCase{"inside", 7, 21.6f, 7.5f},
                                         DragCase{"onto_the_edge", 7, 43.2f, 7},
                                         DragCase{"onto_the_left_edge", -7, -43.2f, -7},
                                         DragCase{"full_width_from_the_middle", 0, 1080, 0},
                                         DragCase{"back_from_near_the_edge", 7.9f, -1080 * 0.2f, 2.9f}),
                         testing_support::CaseName{});

TEST_F(CrowdTest, NoRunAndNoSteeringBeforeTheFirstTouchOrAfterTheAssault) {
    // 108 pixels would be 2.5 units, well inside the lane, so only the missing first touch can
    // hold the crowd at 0. The same drag is repeated below with isFight set.
    crowd->TouchMove({108, 0});
    EXPECT_EQ(crowd->transform()->localPosition().x, 0);
    crowd->TouchStart();
    EXPECT_TRUE(crowd->isMove);
    EXPECT_TRUE(crowd->role->isMove);
    crowd->isFight = true;
    crowd->TouchMove({108, 0});
    EXPECT_EQ(crowd->transform()->localPosition().x, 0);
}

TEST_F(CrowdTest, RunningCrowdAdvancesItsRigAtTheForwardSpeed) {
    const float z = Rig().position().z;
    crowd->TouchStart();
    Seconds(1);
    // One second at forward speed 20 covers 20 units, and the travelled distance has to agree with
    // the rig's own position.
    EXPECT_NEAR(Rig().position().z - z, 20, 0.01f);
    EXPECT_NEAR(crowd->curMoveDistance, 20, 0.01f);
}

TEST_F(CrowdTest, SpeedPadRaisesTheMembersSpeedForItsDuration) {
    GrowTo(4);
    Frames(1); // the newcomers' own start sets their speed
    // The second argument is a share of the normal speed: 20 * (1 + 0.5) = 30, held for 3 seconds.
    crowd->AddSpeedBuff(3, 0.5f);
    for (auto& m : crowd->roleGroup)
        EXPECT_FLOAT_EQ(m->moveSpeed, 30);
    // The two waits bracket the end of the 3 seconds: at 2.9 the speed is still 30, at 3.1 it is
    // back to 20.
    Seconds(2.9f);
    EXPECT_FLOAT_EQ(crowd->roleGroup[2]->moveSpeed, 30);
    Seconds(0.2f);
    for (auto& m : crowd->roleGroup)
        EXPECT_FLOAT_EQ(m->moveSpeed, 20);
    EXPECT_FALSE(crowd->isAddSpeed);
}

TEST_F(CrowdTest, PlusNinetyTurnEndsExactlyNinetyDegreesFurtherAtTheEndPoint) {
    // Standing still, so that only the turn moves the rig.
    const float y = Rig().position().y;
    const float heading = Rig().localEulerAngles().y;
    // Start and end both lie 3 units from the centre, a quarter circle apart.
    const Vector3 start{0, 0, 10}, end{3, 0, 13}, centre{3, 0, 10};
    crowd->RotateDiretion(start, end, centre, 90);
    Seconds(0.6f); // the approach at 20 units per second takes about 0.25 s
    // Forward speed is zero while the turn runs and comes back when it is finished, so the turn
    // alone places the rig in between.
    EXPECT_EQ(crowd->moveSpeedForward, 0);
    EXPECT_TRUE(log.Contains("Stop forward move"));
    Seconds(1);
    EXPECT_EQ(crowd->moveSpeedForward, 20);
    EXPECT_FLOAT_EQ(Rig().position().x, end.x);
    EXPECT_FLOAT_EQ(Rig().position().z, end.z);
    EXPECT_FLOAT_EQ(Rig().position().y, y);
    // DeltaAngle compares the headings across the wrap at 360, where a plain subtraction could be
    // off by a full turn.
    EXPECT_NEAR(DeltaAngle(heading + 90, Rig().localEulerAngles().y), 0, 1e-3f);
}

TEST_F(CrowdTest, ResetPostionFollowsTheProbedSlopeProfile) {
    // Until isShootRay is set, the position comes back unchanged.
    EXPECT_EQ(crowd->ResetPostion({1, 2, 3}), Vector3(1, 2, 3));
    crowd->isShootRay = true;
    // The three points are children of the crowd, so their local z and height form the profile:
    // (-2, 0), (0, 1) and (2, 3).
    GameObject* back = GameObject::Create("b", crowd->transform());
    GameObject* middle = GameObject::Create("c", crowd->transform());
    GameObject* front = GameObject::Create("f", crowd->transform());
    back->transform()->SetLocalPosition({0, 0, -2});
    middle->transform()->SetLocalPosition({0, 1, 0});
    front->transform()->SetLocalPosition({0, 3, 2});
    crowd->backPoint = back->transform();
    crowd->centerPoint = middle->transform();
    crowd->frontPoint = front->transform();
    // Height is interpolated between neighbouring points and held beyond the ends. z = -1 is
    // halfway from 0 to 1, giving 0.5; z = 1 is halfway from 1 to 3, giving 2; -3 and 4 take the
    // end heights 0 and 3. The incoming height 9 has no effect.
    EXPECT_FLOAT_EQ(crowd->ResetPostion({5, 9, -3}).y, 0);
    EXPECT_FLOAT_EQ(crowd->ResetPostion({5, 9, -1}).y, 0.5f);
    EXPECT_FLOAT_EQ(crowd->ResetPostion({5, 9, 1}).y, 2);
    EXPECT_FLOAT_EQ(crowd->ResetPostion({5, 9, 4}).y, 3);
}

} // namespace
} // namespace crowd_test
