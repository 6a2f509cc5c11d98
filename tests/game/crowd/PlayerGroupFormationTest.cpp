// The ring table, the disc's size, the slot search and the walks into the disc, on a real crowd.
#include "data/G.h"
#include "game/crowd/CrowdFixture.h"
#include "platform/physics/Shapes.h"
#include "support/CaseName.h"

#include <cmath>

using namespace platform;

namespace crowd_test {
namespace {

// Characters keep the lead's height, so placements are compared in the horizontal plane.
Vector2 XZ(const Vector3& v) {
    return {v.x, v.z};
}

struct RangeCase {
    const char* name;
    int members;
    float range;
    float scale;
};

class RangeShowTest : public CrowdTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(RangeShowTest, DiscAndRingFollowTheLogarithmOfTheCount) {
    const RangeCase& c = GetParam();
    crowd->UpdateRangeShow(c.members);
    EXPECT_NEAR(crowd->currentRange, c.range, 1e-4f);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(crowd->range->localScale()[axis], c.scale, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Counts, RangeShowTest,
                         testing::Values(RangeCase{"five_changes_nothing", 5, 2.5f, 1},
                                         RangeCase{"six", 6, 3.0761f, 1.2304f},
                                         RangeCase{"fifty", 50, 5.5584f, 2.2234f},
                                         RangeCase{"three_hundred", 300, 7.9992f, 3.1997f}),
                         testing_support::CaseName{});

TEST_F(CrowdTest, AngleTableHoldsFifteenAnglesTwentyFourDegreesApart) {
    ASSERT_EQ(crowd->CosSinList.size(), 15u);
    EXPECT_EQ(crowd->CosSinList[0], Vector2(1, 0));
    EXPECT_NEAR(crowd->CosSinList[1].x, 0.9135f, 1e-4f);
    EXPECT_NEAR(crowd->CosSinList[2].y, 0.7431f, 1e-4f);
}

TEST_F(CrowdTest, FirstSlotsAroundALoneLeadAreRingTwoAtZeroThenFortyEightDegrees) {
    const Vector3 centre = crowd->range->localPosition();
    const Vector3 first = crowd->RandomRaduisPosition(centre, 0.8f, 5, 15, true);
    EXPECT_TRUE(Approximately(first, centre + Vector3(1, 0, 0)));
    EXPECT_EQ(crowd->fullCount, 2);
    Join(first);
    const Vector3 second = crowd->RandomRaduisPosition(centre, 0.8f, 5, 15, true);
    const float a = 48 * 3.1415927f / 180;
    EXPECT_NEAR(second.x, centre.x + std::cos(a), 1e-4f);
    EXPECT_NEAR(second.z, centre.z + std::sin(a), 1e-4f);
    EXPECT_EQ(crowd->fullCount, 2);
}

TEST_F(CrowdTest, OutwardSearchRestartsOnRingTwoOnceARingOfFourOrMoreWasReached) {
    const Vector3 centre = crowd->range->localPosition();
    crowd->fullCount = 3;
    EXPECT_NEAR(Magnitude(crowd->RandomRaduisPosition(centre, 0.8f, 5, 15, true) - centre), 1.5f, 1e-4f);
    EXPECT_EQ(crowd->fullCount, 3);
    crowd->fullCount = 4;
    EXPECT_NEAR(Magnitude(crowd->RandomRaduisPosition(centre, 0.8f, 5, 15, true) - centre), 1.0f, 1e-4f);
    EXPECT_EQ(crowd->fullCount, 2);
}

// Every candidate of every ring holds a member. They stand far closer than bodies allow, so their
// volumes are off: nothing but the formation may move them.
class FullDiscTest : public CrowdTest {
protected:
    FullDiscTest() {
        centre = crowd->range->localPosition();
        crowd->role->m_collider->SetEnabled(false);
        for (int ring = 1; ring <= 5; ++ring)
            for (const Vector2& cs : crowd->CosSinList) {
                const float r = 2.5f / 5 * float(ring);
                Join(centre + Vector3(r * cs.x, 0, r * cs.y))->m_collider->SetEnabled(false);
            }
        crowd->currentRange = 2.5f; // the disc as it was before they came
    }
    Vector3 centre;
};

TEST_F(FullDiscTest, OutwardSearchFallsBackToTheRandomBandOneUnitLower) {
    for (int i = 0; i < 20; ++i) {
        const Vector3 slot = crowd->RandomRaduisPosition(centre, 0.8f, 5, 15, true);
        const float d = G::PointXZDistance(slot, centre);
        EXPECT_GE(d, 0.5f * 2.5f - 1e-4f);
        EXPECT_LE(d, 0.6666667f * 2.5f + 1e-4f);
        EXPECT_FLOAT_EQ(slot.y, centre.y - 1);
    }
}

TEST_F(FullDiscTest, InwardSearchFindsNothingAndSupplementMovesNobody) {
    EXPECT_EQ(crowd->RandomRaduisPosition(centre, 1.2f, 5, 15, false), Vec3::zero);
    std::vector<Vector3> before;
    for (auto& m : crowd->roleGroup)
        before.push_back(m->transform()->localPosition());
    crowd->Supplement();
    Frames(10);
    for (size_t i = 1; i < before.size(); ++i)
        EXPECT_EQ(XZ(crowd->roleGroup[i]->transform()->localPosition()), XZ(before[i])) << "member " << i;
}

TEST_F(CrowdTest, SupplementWalksTheOutermostMemberIntoANearerSlot) {
    const Vector3 centre = crowd->range->localPosition();
    RoleControl* outer = Join(centre + Vector3(2.4f, 0, 0));
    const Vector3 slot = crowd->RandomRaduisPosition(centre, 1.2f, 5, 15, false);
    ASSERT_NE(slot, Vec3::zero);
    ASSERT_LT(G::PointXZDistance(slot, centre), 2.4f);
    crowd->Supplement();
    Seconds(1);
    EXPECT_LT(G::PointXZDistance(outer->transform()->localPosition(), slot), 0.02f);
}

TEST_F(CrowdTest, SupplementLeavesTheOutermostMemberWhenEveryFreeSlotIsFarther) {
    const Vector3 centre = crowd->range->localPosition();
    RoleControl* outer = Join(centre + Vector3(1.2f, 0, 0));
    ASSERT_GT(G::PointXZDistance(crowd->RandomRaduisPosition(centre, 1.2f, 5, 15, false), centre), 1.2f);
    crowd->Supplement();
    Seconds(0.5f);
    EXPECT_EQ(XZ(outer->transform()->localPosition()), XZ(centre + Vector3(1.2f, 0, 0)));
}

TEST_F(CrowdTest, MemberJoiningOutsideTheDiscWalksBackToTwoThirdsOrFiveSixths) {
    const Vector3 centre = crowd->range->localPosition();
    // Joining from the pool, far from the crowd, starts the walk; the member is then put out here.
    RoleControl* stray = Join(centre + Vector3(-9, 0, 0));
    Frames(1);
    const float before = G::PointXZDistance(stray->transform()->localPosition(), centre);
    Frames(1);
    EXPECT_NEAR(before - G::PointXZDistance(stray->transform()->localPosition(), centre), 10.0f / 60, 1e-3f);
    Seconds(1.5f);
    const float d = G::PointXZDistance(stray->transform()->localPosition(), centre);
    EXPECT_LE(d, 2.5f * 5 / 6 + 1e-3f);
    EXPECT_GE(d, 2.5f * 2 / 3 - 10.0f / 60);
}

TEST_F(CrowdTest, NoFormationWalkOnceTheAssaultBegan) {
    const Vector3 centre = crowd->range->localPosition();
    RoleControl* stray = Join(centre);
    stray->transform()->SetLocalPosition(centre + Vector3(-9, 0, 0));
    crowd->isFight = true;
    crowd->CheckRoleRange(stray);
    Seconds(0.5f);
    EXPECT_EQ(XZ(stray->transform()->localPosition()), XZ(centre + Vector3(-9, 0, 0)));
}

} // namespace
} // namespace crowd_test

namespace crowd_test {
namespace {

TEST_F(CrowdTest, MemberThatBecomesTheLeadStopsWalkingAndKeepsTheCrowdsHeight) {
    // A member on its way into a free slot becomes the lead: it is the centre now and must not go on
    // walking toward the slot, which would drag its height (and so the crowd's) down.
    RoleControl* walker = Join(crowd->range->localPosition() + Vector3(2.4f, 0, 0));
    Frames(1);
    crowd->Supplement();
    Frames(2);
    crowd->ReduceMember(crowd->role.get());
    ASSERT_EQ(crowd->role.get(), walker);
    walker->transform()->SetLocalPosition({0, 1.5f, 0}); // the crowd stands on a rise
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(walker->transform()->localPosition().y, 1.5f);
}

} // namespace
} // namespace crowd_test
