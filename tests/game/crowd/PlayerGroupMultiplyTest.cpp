// Doors, hidden members and equipment on a real crowd, with the equip sound and vibration.
#include "game/crowd/CrowdFixture.h"
#include "game/services/AudioPlayer.h"
#include "platform/device/HapticsDevice.h"
#include "support/CaseName.h"

using namespace platform;
using testing_support::Played;

namespace crowd_test {
namespace {

struct PlanCase {
    const char* name;
    int members;
    int hidden;
    int times;
    int shown;
    int hiddenAfter;
};

class DoorPlanTest : public CrowdTest, public testing::WithParamInterface<PlanCase> {};

// A full crowd of 300 with 20 hidden stands for 320. Doubled that is 640, of which 300 stay shown
// and 340 are hidden. A hundred times three fits the limit exactly and hides nobody.
TEST_P(DoorPlanTest, CopiesFillTheCrowdUpToTheLimitAndTheRestIsHidden) {
    const PlanCase& c = GetParam();
    GrowTo(c.members);
    crowd->currentHideRoles = c.hidden;
    crowd->MultipleGroup(c.times);
    // Copies come out over several frames, so the counts are read only after the door has had time
    // to finish.
    Seconds(1);
    EXPECT_EQ(crowd->GetGroupCount(), c.shown);
    EXPECT_EQ(crowd->currentHideRoles, c.hiddenAfter);
    EXPECT_EQ(crowd->numbers->text, std::to_string(c.shown + c.hiddenAfter));
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorPlanTest,
                         testing::Values(PlanCase{"hundred_times_three", 100, 0, 3, 300, 0},
                                         PlanCase{"hundred_fifty_times_three", 150, 0, 3, 300, 148},
                                         PlanCase{"full_with_hidden_times_two", 300, 20, 2, 300, 340}),
                         testing_support::CaseName{});

TEST_F(CrowdTest, CopiesComeOneEveryFiftyMillisecondsPerMember) {
    GrowTo(3);
    // Times three means two copies for each of the 3 members, so the crowd goes from 3 to 6 to 9.
    crowd->MultipleGroup(3);
    Frames(1); // 0.017 s: the first copy of each member is out
    EXPECT_EQ(crowd->GetGroupCount(), 6);
    Frames(3); // 0.067 s: the second ones too
    EXPECT_EQ(crowd->GetGroupCount(), 9);
    EXPECT_EQ(crowd->numbers->text, "9");
}

// The third door comes 0.6 s after the first but only 0.3 s after the ignored one. It still
// counts, so an ignored door does not restart the half second.
TEST_F(CrowdTest, SecondDoorWithinHalfASecondIsIgnored) {
    crowd->MultipleGroup(2);
    Seconds(0.3f);
    crowd->MultipleGroup(2);
    Seconds(0.3f);
    EXPECT_EQ(crowd->GetGroupCount(), 2);
    crowd->MultipleGroup(2);
    Seconds(0.3f);
    EXPECT_EQ(crowd->GetGroupCount(), 4);
}

TEST_F(CrowdTest, CrowdSlowsInTheDoorForFifteenHundredths) {
    crowd->MultipleGroup(2);
    // The slowdown applies within the call. The two waits then lie on either side of 0.15 s.
    EXPECT_EQ(crowd->moveSpeedForward, 15);
    Frames(8); // 0.133 s
    EXPECT_EQ(crowd->moveSpeedForward, 15);
    Frames(2); // 0.167 s
    EXPECT_EQ(crowd->moveSpeedForward, 20);
}

TEST_F(CrowdTest, HiddenMembersStepInArmedAfterAnEquipmentPickup) {
    GrowTo(10);
    // The hidden count is set before the pickup, because the pickup marks the members hidden at
    // that moment as equipped: all 40 of them.
    crowd->currentHideRoles = 40;
    crowd->GroupGainEquipment();
    EXPECT_EQ(crowd->equipmentHideRoles, 40);
    EXPECT_EQ(crowd->currentEquipment(), 10);

    RoleControl* lost = crowd->roleGroup[5].get();
    // The replacement steps in during this same call, so the count is 10 again with no frame
    // between. It is added at the back of roleGroup, and both hidden counters drop from 40 to 39.
    crowd->ReduceMember(lost);
    ASSERT_EQ(crowd->GetGroupCount(), 10);
    RoleControl* newcomer = crowd->roleGroup.back().get();
    EXPECT_NE(newcomer, lost);
    EXPECT_TRUE(newcomer->isEquipment());
    EXPECT_TRUE(newcomer->isMove);
    const Vector3 at = newcomer->transform()->localPosition();
    // The newcomer's place varies, so only the box it must fall in is checked, in the crowd's
    // local space.
    EXPECT_TRUE(at.x >= -7 && at.x <= 7 && at.z >= -5 && at.z <= 2) << at.x << "," << at.z;
    EXPECT_EQ(crowd->currentHideRoles, 39);
    EXPECT_EQ(crowd->equipmentHideRoles, 39);
}

TEST_F(CrowdTest, MemberStandingForSeveralBodiesTakesItsHiddenOnesWithoutGoingNegative) {
    GrowTo(3);
    crowd->isFight = true; // in the assault nobody steps in
    crowd->currentHideRoles = 2;
    RoleControl* heavy = crowd->roleGroup[1].get();
    // Losing this member costs more bodies than the 2 hidden ones can cover, so the hidden count
    // stops at 0. The label then shows just the 2 members left.
    heavy->numRole = 4;
    crowd->ReduceMember(heavy);
    EXPECT_EQ(crowd->currentHideRoles, 0);
    EXPECT_EQ(crowd->numbers->text, "2");
}

TEST_F(CrowdTest, RepaceRoleBringsEveryHiddenMemberInWhileThereIsRoom) {
    crowd->currentHideRoles = 3;
    // RepaceRole is a routine and needs frames to do its work. The lead and the 3 hidden members
    // make 4.
    crowd->StartRoutine(crowd->RepaceRole(0.01f));
    Seconds(0.2f);
    EXPECT_EQ(crowd->GetGroupCount(), 4);
    EXPECT_EQ(crowd->currentHideRoles, 0);
}

class CrowdSoundTest : public crowd_test::CrowdTest {};

TEST_F(CrowdSoundTest, EquipmentAndDoorsPlayTheEquipSoundAndEquipmentVibrates) {
    // The audio player has to exist before the pickup for its sound to be counted.
    testing_support::MakeAudioPlayer();
    Frames(1);
    crowd->GroupGainEquipment();
    EXPECT_EQ(Played("Audio/equip"), 1);
    EXPECT_EQ(HapticsDevice::Current().count(HapticPattern::Success), 1);
    crowd->MultipleGroup(2);
    // Played returns a running total, so 2 means one sound from the pickup and one from the door.
    EXPECT_EQ(Played("Audio/equip"), 2);

    manager->isHapticsOn = false; // as read from "Haptics" 0 at the scene's activation
    crowd->GroupGainEquipment();
    // This count is a running total too: staying at 1 shows that the second pickup did not
    // vibrate.
    EXPECT_EQ(HapticsDevice::Current().count(HapticPattern::Success), 1);
}

} // namespace
} // namespace crowd_test
