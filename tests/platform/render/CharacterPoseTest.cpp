// Poses at known times: which way the limbs point when they should, and that the boss's clips that
// do not loop hold their last frame.
#include "platform/render/CharacterPose.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The far end of a limb: its capsule's bottom (local y = -1 of the unit capsule).
Vector3 LimbEnd(const FigurePose& pose, FigurePart part) {
    return Vector3(pose.parts[static_cast<size_t>(part)] * Vector4(0, -1, 0, 1));
}
Vector3 Centre(const FigurePose& pose, FigurePart part) {
    return Vector3(pose.parts[static_cast<size_t>(part)] * Vector4(0, 0, 0, 1));
}

TEST(CharacterPoseTest, RunningStridesAlternate) {
    // A quarter into the run cycle the left leg is forward and the right arm with it; at three
    // quarters it is the other way round.
    const FigurePose early = PoseFigure(FigureKind::Role, "Role_Run", 0.25f);
    const FigurePose late = PoseFigure(FigureKind::Role, "Role_Run", 0.75f);
    EXPECT_GT(LimbEnd(early, FigurePart::LegLeft).z, 0.1f);
    EXPECT_LT(LimbEnd(early, FigurePart::LegRight).z, -0.1f);
    EXPECT_GT(LimbEnd(early, FigurePart::ArmRight).z, LimbEnd(early, FigurePart::ArmLeft).z);
    EXPECT_LT(LimbEnd(late, FigurePart::LegLeft).z, -0.1f);
    EXPECT_GT(LimbEnd(late, FigurePart::LegRight).z, 0.1f);
    // A looping clip past its first pass poses as within it.
    const FigurePose again = PoseFigure(FigureKind::Role, "Role_Run", 1.25f);
    EXPECT_NEAR(glm::distance(LimbEnd(again, FigurePart::LegLeft), LimbEnd(early, FigurePart::LegLeft)), 0,
                1e-4f);
}

TEST(CharacterPoseTest, StandingFiguresHaveTheirFeetOnTheGroundAndHeadOnTop) {
    for (const char* clip : {"Role_Idle", "", "Role_Unknown"}) {
        SCOPED_TRACE(clip);
        const FigurePose pose = PoseFigure(FigureKind::Role, clip, 0);
        EXPECT_NEAR(LimbEnd(pose, FigurePart::LegLeft).y, 0, 0.03f);
        EXPECT_NEAR(LimbEnd(pose, FigurePart::LegRight).y, 0, 0.03f);
        EXPECT_GT(Centre(pose, FigurePart::Head).y, Centre(pose, FigurePart::Body).y);
        EXPECT_LT(Centre(pose, FigurePart::ArmLeft).x, 0) << "left arm on the left (-x)";
        EXPECT_GT(Centre(pose, FigurePart::ArmRight).x, 0);
    }
}

TEST(CharacterPoseTest, AttackRaisesTheArmThenStrikesInFront) {
    const FigurePose raised = PoseFigure(FigureKind::Role, "Role_AtkRun", 0.28f);
    const FigurePose struck = PoseFigure(FigureKind::Role, "Role_AtkRun", 0.6f);
    const float headTop = Centre(raised, FigurePart::Head).y;
    EXPECT_GT(LimbEnd(raised, FigurePart::ArmRight).y, headTop);
    EXPECT_LT(LimbEnd(struck, FigurePart::ArmRight).y, headTop);
    EXPECT_GT(LimbEnd(struck, FigurePart::ArmRight).z, 0) << "the blow lands in front";
}

TEST(CharacterPoseTest, DancesRaiseTheArms) {
    const FigurePose dance = PoseFigure(FigureKind::Role, "Role_Dance1", 0.1f);
    EXPECT_GT(LimbEnd(dance, FigurePart::ArmLeft).y, Centre(dance, FigurePart::Head).y);
    const FigurePose spin = PoseFigure(FigureKind::Role, "Role_Dance2", 0.25f);
    const FigurePose idle = PoseFigure(FigureKind::Role, "Role_Idle", 0);
    // A quarter of the spin turns the figure: its left arm no longer points along -x.
    EXPECT_GT(std::abs(LimbEnd(spin, FigurePart::ArmLeft).z),
              std::abs(LimbEnd(idle, FigurePart::ArmLeft).z) + 0.1f);
}

TEST(CharacterPoseTest, BossDeathTopplesAndStaysDown) {
    const FigurePose standing = PoseFigure(FigureKind::Boss, "Boss_Die", 0);
    const FigurePose down = PoseFigure(FigureKind::Boss, "Boss_Die", 1);
    const FigurePose later = PoseFigure(FigureKind::Boss, "Boss_Die", 1.5f);
    EXPECT_GT(Centre(standing, FigurePart::Head).y, 0.8f);
    EXPECT_LT(Centre(down, FigurePart::Head).y, 0.3f);
    EXPECT_NEAR(Centre(later, FigurePart::Head).y, Centre(down, FigurePart::Head).y, 1e-4f)
        << "held, not replayed";
}

TEST(CharacterPoseTest, BossSwingsDiffer) {
    std::vector<Vector3> hands;
    for (const char* clip : {"Boss_Atk1", "Boss_Atk2", "Boss_Atk3", "Boss_Atk4"})
        hands.push_back(LimbEnd(PoseFigure(FigureKind::Boss, clip, 0.3f), FigurePart::ArmRight));
    for (size_t i = 0; i < hands.size(); ++i)
        for (size_t j = i + 1; j < hands.size(); ++j)
            EXPECT_GT(glm::distance(hands[i], hands[j]), 0.05f) << "Atk" << i + 1 << " and Atk" << j + 1;
}

} // namespace
