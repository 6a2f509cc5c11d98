// Enemy crowds from the real template in a real play scene: spawning from the pool, the fight
// against the player's crowd, the search that stops it and the dance when the player loses.
#include "characters/groups/EnermyGroup.h"
#include "data/G.h"
#include "game/crowd/CrowdFixture.h"
#include "platform/frame/Time.h"
#include "platform/scene/Prefab.h"
#include "support/CaseName.h"

#include <cmath>

using namespace platform;

namespace {

class EnemyCrowdTest : public crowd_test::CrowdTest {
protected:
    // An enemy crowd from the template under the level, at `at`, spawned after its first frame, with
    // its members past their own first frame.
    EnermyGroup* EnemyCrowd(Vector3 at, int count, float createRange = 3) {
        // The order matters: the group's first frame has to run before Spawner or the members are
        // given a chase speed of 0, and enermyCount has to be set before Spawner uses it. The last
        // frame lets the members run their own first frame, which changes their moveSpeed again.
        EnermyGroup* group = Place(at, createRange);
        Frames(1);
        group->enermyCount = count;
        group->Spawner();
        Frames(1);
        return group;
    }
    // Places the crowd without running a frame, so a test can decide whether Spawner comes before
    // or after the group's first frame.
    EnermyGroup* Place(Vector3 at, float createRange) {
        GameObject* o = Instantiate(*Resources::LoadPrefab("LevelObjects/EnemyCrowd"), level->transform());
        o->transform()->SetPosition(at);
        auto* group = o->GetComponent<EnermyGroup>();
        group->createRange = createRange;
        return group;
    }
    const std::string& Label(const EnermyGroup& group) const { return group.numbers->text; }
    // The label is hidden through its parent object, so the text's own active flag would not tell.
    // activeSelf reads that one object and ignores the objects above it.
    bool LabelShown(const EnermyGroup& group) const {
        return group.numbers->transform()->parent()->gameObject()->activeSelf();
    }
};

struct SpawnCase {
    const char* name;
    float createRange;
    int count;
};

class EnemySpawnTest : public EnemyCrowdTest, public testing::WithParamInterface<SpawnCase> {};

TEST_P(EnemySpawnTest, MembersComeFromThePoolSpacedApartInsideTheDisc) {
    const SpawnCase& c = GetParam();
    const Vector3 center(4, 0.5f, 40);
    EnermyGroup* group = EnemyCrowd(center, c.count, c.createRange);
    const float radius = c.createRange - 0.3f;
    // The spacing shrinks as the crowd fills: ten in a range of 3 have a radius of 2.7 and stand
    // at least sqrt(7.29 / 10) = 0.85 apart, sixty only sqrt(7.29 / 60) = 0.35.
    const float spacing = std::sqrt(radius * radius / c.count);

    ASSERT_EQ(group->GetGroupCount(), c.count);
    EXPECT_EQ(Label(*group), std::to_string(c.count));
    EXPECT_TRUE(LabelShown(*group));
    for (size_t i = 0; i < group->roleGroup.size(); ++i) {
        RoleControl& m = *group->roleGroup[i];
        SCOPED_TRACE("member " + std::to_string(i));
        EXPECT_EQ(m.gameObject()->tag(), "Enermy");
        EXPECT_EQ(m.gameObject()->layer(), 9);
        EXPECT_EQ(m.parent.get(), group);
        EXPECT_EQ(m.transform()->parent(), group->transform());
        EXPECT_FLOAT_EQ(m.m_atk, 1);
        // Members take the height of the group; the distances below are measured on the ground
        // plane only.
        EXPECT_FLOAT_EQ(m.transform()->position().y, center.y);
        EXPECT_LE(G::PointXZDistance(m.transform()->position(), center), radius + 1e-4f);
        // Comparing with earlier members only covers each pair once.
        for (size_t j = 0; j < i; ++j)
            EXPECT_GE(
                G::PointXZDistance(m.transform()->position(), group->roleGroup[j]->transform()->position()),
                spacing - 1e-4f)
                << "too close to member " << j;
    }
}

// The single member has a range of 1.3, which leaves a radius of 1. Sixty in the same range as ten
// is the dense case, where free spots are hardest to find.
INSTANTIATE_TEST_SUITE_P(Counts, EnemySpawnTest,
                         testing::Values(SpawnCase{"one", 1.3f, 1}, SpawnCase{"ten", 3, 10},
                                         SpawnCase{"forty_in_a_wide_disc", 5, 40},
                                         SpawnCase{"sixty_crowded", 3, 60}),
                         testing_support::CaseName{});

// Spawning nobody does not write "0": the label keeps the text it came with and stays visible,
// unlike a crowd that loses its last member.
TEST_F(EnemyCrowdTest, NoMembersLeavesTheAssetsLabel) {
    EnermyGroup* group = EnemyCrowd({0, 0, 40}, 0);
    EXPECT_EQ(group->GetGroupCount(), 0);
    EXPECT_EQ(Label(*group), "10");
    EXPECT_TRUE(LabelShown(*group));
}

TEST_F(EnemyCrowdTest, TheLabelCountsDownAndDisappearsWithTheLastMember) {
    EnermyGroup* group = EnemyCrowd({0, 0, 40}, 2);
    // Both are held before anyone dies, because the list shrinks with a death and its indices then
    // mean other members.
    Ref<RoleControl> first = group->roleGroup[0], second = group->roleGroup[1];
    first->Die(false);
    EXPECT_EQ(Label(*group), "1");
    EXPECT_TRUE(LabelShown(*group));
    // The member already left the list when it died. A second removal must not lower the count
    // again, or the label would reach 0 with one member still standing.
    group->ReduceMember(first.get());
    EXPECT_EQ(group->GetGroupCount(), 1) << "a member no longer listed is ignored";
    second->Die(false);
    EXPECT_EQ(group->GetGroupCount(), 0);
    EXPECT_EQ(Label(*group), "0");
    EXPECT_FALSE(LabelShown(*group));
}

// Shows why the helper runs a frame before spawning: the crowd's chase speed is still 0 until its
// first frame, and 12 after it. Spawning hands the speed of that moment to the members.
TEST_F(EnemyCrowdTest, ACrowdSpawnedBeforeItsFirstFrameHandsOutNoChaseSpeed) {
    EnermyGroup* early = Place({0, 0, 40}, 3);
    early->enermyCount = 3;
    early->Spawner();
    for (const auto& m : early->roleGroup)
        EXPECT_FLOAT_EQ(m->moveSpeed, 0);
    EnermyGroup* later = Place({0, 0, 60}, 3);
    Frames(1);
    later->enermyCount = 3;
    later->Spawner();
    for (const auto& m : later->roleGroup)
        EXPECT_FLOAT_EQ(m->moveSpeed, 12);
    // The members' own first frame replaces the 12 from the crowd with 20, so the speed read
    // depends on how many frames have passed since spawning.
    Frames(1);
    for (const auto& m : later->roleGroup)
        EXPECT_FLOAT_EQ(m->moveSpeed, 20) << "a character's own first frame overrides its crowd";
}

TEST_F(EnemyCrowdTest, PlayerMembersEnteringTheDiscStartOneSlowMotionFight) {
    GrowTo(6);
    EnermyGroup* group = EnemyCrowd({0, 0, 40}, 4);
    // Read before the crowds meet, since members die in the fight and the recorded final count has
    // to be the one from before.
    const int playersBefore = crowd->GetGroupCount();
    // Dropped onto the crowd: every member of it enters the disc in the same step.
    group->transform()->SetPosition(crowd->transform()->position());
    Frames(2);
    ASSERT_TRUE(group->isFight);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.7f);
    EXPECT_TRUE(level->isRecordFinalCount);
    EXPECT_EQ(level->finalPlayerCount, playersBefore) << "noted before anyone died";

    // 0.3 / 0.7 is about 0.43 s of frames, so half a second is enough for the slow motion to end.
    Seconds(0.5f); // 0.3 s of game time at 0.7
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Starting again must do nothing: a restarted fight would bring the time scale back to 0.7 in
    // the frames that follow.
    group->StartFight();
    Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "a fight starts once";
    EXPECT_EQ(group->GetGroupCount(), 0) << "every enemy member touched a player member";
    EXPECT_FALSE(LabelShown(*group));
}

TEST_F(EnemyCrowdTest, TheFightSwingsTheCameraAndComesBack) {
    EnermyGroup* group = EnemyCrowd({0, 0, 40}, 3);
    // The offset belongs to the player's crowd, although it is the enemy group that starts the
    // fight and so the swing.
    const float startX = crowd->cameraOffset.x;
    group->StartFight();
    // Sampled while the camera is still out; by 0.6 s in all it has to be back where it started.
    Seconds(0.1f);
    EXPECT_GT(crowd->cameraOffset.x, startX + 0.5f);
    Seconds(0.5f);
    EXPECT_NEAR(crowd->cameraOffset.x, startX, 1e-4f);
}

struct SearchCase {
    const char* name;
    float distance; // from the player's crowd to the enemy crowd's node
    bool stops;
};

class EnemySearchTest : public EnemyCrowdTest, public testing::WithParamInterface<SearchCase> {};

TEST_P(EnemySearchTest, MembersChargeAfterATenthAndStopWithNoPlayerWithinTenOfTheNode) {
    const SearchCase& c = GetParam();
    // A range of 1.5 keeps members within 1.2 of the node, so the crowd stays compact while the
    // distance that decides, 8 or 14, is taken from the node.
    EnermyGroup* group = EnemyCrowd(crowd->transform()->position() + Vector3(0, 0, c.distance), 3, 1.5f);
    // The fight is started directly, so it does not depend on the crowds touching.
    group->StartFight();
    // Two frames are about 0.03 s, well inside the wait before the charge.
    Frames(2);
    for (const auto& m : group->roleGroup)
        EXPECT_NE(m->status, AnimationStatus::Attack) << "members wait 0.1 s of game time";
    // Even at a time scale of 0.7 this gives 0.14 s of game time, which is past the wait of 0.1 s.
    Seconds(0.2f);
    EXPECT_EQ(group->isStopMove, c.stops);
    // Stopping does not undo the fight: members keep isFight and their target in both cases, and
    // only status and speed tell a stopped crowd from a charging one.
    for (const auto& m : group->roleGroup) {
        EXPECT_TRUE(m->isFight);
        EXPECT_TRUE(m->fightTarget) << "each picked a player member";
        EXPECT_EQ(m->status, c.stops ? AnimationStatus::Idle : AnimationStatus::Attack);
        if (c.stops)
            EXPECT_FLOAT_EQ(m->moveSpeed, 0);
        else
            EXPECT_GT(m->moveSpeed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, EnemySearchTest,
                         testing::Values(SearchCase{"player_within_ten_keeps_the_chase", 8, false},
                                         SearchCase{"player_beyond_ten_stops_it", 14, true}),
                         testing_support::CaseName{});

TEST_F(EnemyCrowdTest, AStoppedCrowdStaysStoppedWhenThePlayerComesBack) {
    // Twenty units is beyond the reach of ten, so the search stops the crowd soon after the fight
    // starts.
    EnermyGroup* group = EnemyCrowd(crowd->transform()->position() + Vector3(0, 0, 20), 2, 1.5f);
    group->StartFight();
    Seconds(0.3f);
    ASSERT_TRUE(group->isStopMove);
    const Vector3 stoodAt = group->roleGroup[0]->transform()->position();
    // The members are children of the group and move with it, so the position to compare with is
    // read after the move. At 6 units a search still running would find the player and chase.
    group->transform()->SetPosition(crowd->transform()->position() + Vector3(0, 0, 6));
    const Vector3 movedTo = group->roleGroup[0]->transform()->position();
    Seconds(0.5f);
    EXPECT_TRUE(Approximately(group->roleGroup[0]->transform()->position(), movedTo))
        << "the search has ended: no chase (stood at " << stoodAt.z << ")";
}

TEST_F(EnemyCrowdTest, MembersDanceWhenThePlayerLosesAndSpeedPadsBoostThemForGood) {
    EnermyGroup* group = EnemyCrowd({0, 0, 40}, 3);
    group->AddSpeedBuff(3, 0.5f);
    // Four seconds outlast the 3 passed to AddSpeedBuff, so a boost that ended after that time
    // would show here. The base is the crowd's 12, not the 20 of a member's own first frame, which
    // would give 30.
    Seconds(4);
    for (const auto& m : group->roleGroup)
        EXPECT_FLOAT_EQ(m->moveSpeed, 18) << "(0.5 + 1) x 12, with no end";
    group->Victory();
    for (const auto& m : group->roleGroup)
        EXPECT_EQ(m->status, AnimationStatus::Dance);
}

TEST_F(EnemyCrowdTest, OpponentsAreMembersOfThePlayersCrowd) {
    GrowTo(4);
    EnermyGroup* group = EnemyCrowd({0, 0, 40}, 1);
    // The pick is random, so it is repeated; one draw could be right by chance.
    for (int i = 0; i < 20; ++i) {
        RoleControl* opponent = group->GetRandomEnermy();
        ASSERT_NE(opponent, nullptr);
        EXPECT_EQ(opponent->parent.get(), crowd);
    }
}

} // namespace
