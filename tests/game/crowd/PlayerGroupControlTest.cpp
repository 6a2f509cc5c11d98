// The crowd's members: losing the lead, a member removed twice, the count label, the last member
// gone, and bought upgrades growing the crowd from its lead.
#include "data/G.h"
#include "game/crowd/CrowdFixture.h"
#include "platform/device/Prefs.h"

using namespace platform;

namespace crowd_test {
namespace {

// Members at 1.5 units on the z and x axes both beat the one at 3. The 30-degree turn is given to
// the old lead first, so the rotation check shows that the successor takes it over.
TEST_F(CrowdTest, LosingTheLeadMakesTheNearestMemberLeadWithTheOldRotation) {
    crowd->role->transform()->SetEulerAngles({0, 30, 0});
    Join({3, 0, 0});
    RoleControl* nearA = Join({0, 0, 1.5f});
    Join({-1.5f, 0, 0}); // as near as nearA: the earlier one wins
    // The pointer is kept because role names another member once the lead is removed.
    RoleControl* old = crowd->role.get();
    crowd->ReduceMember(old);
    EXPECT_EQ(crowd->role.get(), nearA);
    EXPECT_TRUE(nearA->isLead);
    EXPECT_TRUE(Approximately(nearA->transform()->rotation(), old->transform()->rotation()));
}

TEST_F(CrowdTest, LosingTheLeadInTheAssaultPicksNoNewLead) {
    Join({1, 0, 0});
    crowd->isFight = true;
    RoleControl* old = crowd->role.get();
    crowd->ReduceMember(old);
    // During the assault the removed lead stays in role, so code reading role then may get a
    // member that has left the crowd.
    EXPECT_EQ(crowd->role.get(), old);
    EXPECT_FALSE(crowd->isCenterFollow);
}

TEST_F(CrowdTest, RemovingAMemberTwiceCountsOnce) {
    RoleControl* member = Join({1, 0, 0});
    crowd->ReduceMember(member);
    crowd->ReduceMember(member);
    // Lead and member make 2, and the first removal leaves 1. The second must not take the lead's
    // place in the count.
    EXPECT_EQ(crowd->GetGroupCount(), 1);
}

TEST_F(CrowdTest, LabelCountsShownAndHiddenMembers) {
    GrowTo(300);
    crowd->currentHideRoles = 120;
    crowd->UpdateText();
    // The label adds both groups: 300 shown and 120 hidden give 420.
    EXPECT_EQ(crowd->numbers->text, "420");
    EXPECT_FALSE(crowd->UIText->activeSelf());
    crowd->GameStart();
    EXPECT_TRUE(crowd->UIText->activeSelf());
}

TEST_F(CrowdTest, LastMemberGoneJudgesTheLevelLostOnce) {
    crowd->ReduceMember(crowd->role.get());
    EXPECT_TRUE(level->isShowResult);
    EXPECT_FALSE(level->isSuccess);
}

// Counts only direct children of the crowd, matched by name, so an effect parented any deeper
// would not be found.
int BodySlams(const PlayerGroupControl& crowd) {
    int found = 0;
    for (int i = 0; i < crowd.transform()->childCount(); ++i)
        if (crowd.transform()->GetChild(i)->gameObject()->name() == "BodySlam") ++found;
    return found;
}

TEST_F(CrowdTest, BoughtUpgradesGrowTheCrowdFromTheLeadAndFlashOnlyForANewAttack) {
    crowd->UpdateGroup(false);
    Frames(1);
    EXPECT_EQ(BodySlams(*crowd), 0) << "the attack level did not change";

    // Both levels are stored before the next UpdateGroup, which is where they take effect.
    PlayerPrefs::SetInt(G::UPGRADE_ROLECOUNT_LEVEL, 2);
    PlayerPrefs::SetInt(G::UPGRADE_ROLEATTACK_LEVEL, 2);
    crowd->UpdateGroup(false);
    // No frame passes before this check, so the effect has to be created within UpdateGroup
    // itself.
    EXPECT_EQ(BodySlams(*crowd), 1);
    EXPECT_EQ(crowd->GetGroupCount(), 2); // level 2 starts with 2 members: one copy of the lead
    // The loop covers the copy as well as the lead: both must have the upgraded attack.
    for (auto& member : crowd->roleGroup)
        EXPECT_FLOAT_EQ(member->m_atk, 1.2f);
    Seconds(2.1f);
    EXPECT_EQ(BodySlams(*crowd), 0);
}

} // namespace
} // namespace crowd_test
