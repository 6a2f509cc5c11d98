// Standing groups with the real pool and template: creating or collecting their neutral figures,
// where they stand, and handing all of them over at once.
#include "characters/groups/RoleGroup.h"
#include "data/G.h"
#include "game/characters/CharacterFixture.h"
#include "platform/util/Random.h"
#include "support/CaseName.h"

using namespace platform;
using namespace characters_test;

namespace {

// A crowd whose new members really join its side, so that a later hand-over sees them as taken.
class SideCrowd : public RecordingCrowd {
public:
    // The member changes side before the call is recorded, so a later GroupJoin no longer finds it
    // neutral. dieFx has to be set by then, which Side() does.
    void AddNewMember(RoleControl* member, bool isInit) override {
        member->JoinGroup(RoleType::Player, Vec3::zero, "Player", dieFx, 2);
        RecordingCrowd::AddNewMember(member, isInit);
    }
    std::shared_ptr<const Prefab> dieFx;
};

class StandingGroupTest : public CharacterTest {
protected:
    // The fields are filled in before the frame runs, because the group creates its figures in its
    // first frame; a count or range set later would come too late for them.
    RoleGroup* Group(Vector3 at, float range, int count) {
        GameObject* o = GameObject::Create("Standing");
        o->transform()->SetPosition(at);
        auto* group = o->AddComponent<RoleGroup>();
        group->roleMesh = "Role";
        group->roleMaterial = "Neutral";
        group->range = range;
        group->count = count;
        engine.RunFrames(1);
        return group;
    }
    // The placed figures are collected in the first frame, so the group's list is filled only
    // after it.
    RoleGroup* FromTemplate() {
        GameObject* o = Instantiate(*Resources::LoadPrefab("LevelObjects/StandingGroup"));
        engine.RunFrames(1);
        return o->GetComponent<RoleGroup>();
    }
    SideCrowd* Side() {
        auto* crowd = GameObject::Create("Player")->AddComponent<SideCrowd>();
        crowd->dieFx = dieFxTemplate;
        return crowd;
    }
    // Counts by the start of the text, since a recorded call also carries the member's name.
    int AddCalls(const RecordingCrowd& crowd) const {
        return static_cast<int>(
            std::count_if(crowd.calls.begin(), crowd.calls.end(),
                          [](const std::string& c) { return c.starts_with("AddNewMember"); }));
    }
};

struct PlacementCase {
    const char* name;
    float range;
    int count;
    // More seeds give a rare unlucky layout more chances to turn up.
    int seeds; // runs with different random sequences
};

class StandingPlacementTest : public StandingGroupTest, public testing::WithParamInterface<PlacementCase> {};

TEST_P(StandingPlacementTest, FiguresStandOnTheTrackSpacedApartInsideTheCluster) {
    const PlacementCase& c = GetParam();
    const float radius = c.range - 0.3f;
    // Five in a range of 2 stand at least 2 * 2 / 5 = 0.8 apart, twelve in a range of 3 at least
    // 0.5.
    const float spacing = 2 * c.range / c.count;
    for (int seed = 0; seed < c.seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding the shared generator makes a failing layout repeatable from the seed in the
        // trace.
        Random::Shared().Seed(seed);
        // Groups of earlier seeds stay in the scene. Ten units between centres keeps them apart,
        // as the widest cluster is only 5.4 across. The height of 1.5 is there to show that
        // figures do not take it over.
        const Vector3 center(2, 1.5f, 10.0f * seed);
        RoleGroup* group = Group(center, c.range, c.count);
        // The loops below index this list, so a wrong size ends the test here.
        ASSERT_EQ(group->roleGroup.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(group->groubMembers.size(), static_cast<size_t>(c.count));
        for (size_t i = 0; i < group->roleGroup.size(); ++i) {
            RoleControl& m = *group->roleGroup[i];
            EXPECT_EQ(m.roleType, RoleType::None);
            EXPECT_EQ(m.gameObject()->tag(), "Role");
            EXPECT_TRUE(m.m_collider->isTrigger);
            EXPECT_EQ(m.parent.get(), group);
            EXPECT_FLOAT_EQ(m.transform()->position().y, 0) << "whatever the group's height";
            EXPECT_LE(G::PointXZDistance(m.transform()->position(), center), radius + 1e-4f);
            // Two figures may have no free spot for the second; it then stands as far off as was found.
            if (c.count == 2) continue;
            // Each pair is compared once, on the ground plane.
            for (size_t j = 0; j < i; ++j)
                EXPECT_GE(G::PointXZDistance(m.transform()->position(),
                                             group->roleGroup[j]->transform()->position()),
                          spacing - 1e-4f);
        }
    }
}

// Two in a range of 1.5 want 1.5 between them inside a radius of 1.2. If the first stands less
// than 0.3 from the centre, no spot in the disc is far enough, and the search must still end;
// forty seeds give that layout a chance to occur.
INSTANTIATE_TEST_SUITE_P(Clusters, StandingPlacementTest,
                         testing::Values(PlacementCase{"two_always_end", 1.5f, 2, 40},
                                         PlacementCase{"five", 2, 5, 3}, PlacementCase{"twelve", 3, 12, 3}),
                         testing_support::CaseName{});

TEST_F(StandingGroupTest, TheTemplateCollectsItsPlacedFiguresAndARunnerBringsThemAllOver) {
    RoleGroup* group = FromTemplate();
    ASSERT_EQ(group->roleGroup.size(), 4u);
    EXPECT_EQ(group->groubMembers.size(), 4u);
    RecordingCrowd* players = Crowd("Players");
    RoleControl* runner = Spawn("Runner", players, RoleType::Player);
    runner->StartMove();
    // The runner is put on the third figure, so a hand-over that began at the touched figure, or
    // took only that one, would not match the list built below.
    runner->transform()->SetPosition(group->roleGroup[2]->transform()->position());
    engine.RunFrames(2);
    std::vector<std::string> expected;
    // The expected calls are built from the group's list after the hand-over, which works because
    // the group keeps its figures listed.
    for (const auto& m : group->roleGroup)
        expected.push_back("AddNewMember " + m->gameObject()->name());
    EXPECT_EQ(players->calls, expected) << "all four, in order, through one touch";
}

TEST_F(StandingGroupTest, ALaterHandOverSkipsFiguresThatJoinedASide) {
    RoleGroup* group = Group({0, 0, 0}, 2, 4);
    SideCrowd* first = Side();
    SideCrowd* second = Side();
    // The first side takes all four and turns them into Player members, so the second call has no
    // neutral figure left to give.
    group->GroupJoin(first);
    group->GroupJoin(second);
    EXPECT_EQ(AddCalls(*first), 4);
    EXPECT_EQ(AddCalls(*second), 0);
    EXPECT_EQ(group->roleGroup.size(), 4u) << "the group keeps listing them";
}

TEST_F(StandingGroupTest, AHandOverDuringAHandOverIsIgnored) {
    RoleGroup* group = Group({0, 0, 0}, 2, 3);
    // A crowd that touches the group again while taking a figure, before the figure is its own.
    class Reentrant : public RecordingCrowd {
    public:
        Ref<RoleGroup> group;
        // The figure is recorded but never joins a side, so it still looks neutral when GroupJoin
        // is called again from inside. Skipping taken figures cannot help here; the group itself
        // has to ignore the nested call, or figures would be handed over repeatedly.
        void AddNewMember(RoleControl* member, bool isInit) override {
            calls.push_back("AddNewMember " + NameOf(member));
            group->GroupJoin(this);
        }
    };
    auto* crowd = GameObject::Create("Reentrant")->AddComponent<Reentrant>();
    // The crowd needs the group before the hand-over starts, because its first AddNewMember
    // already calls back into it.
    crowd->group = group;
    group->GroupJoin(crowd);
    EXPECT_EQ(AddCalls(*crowd), 3) << "each figure once";
}

TEST_F(StandingGroupTest, AnEmptyGroupHandsOverNothingAndAnswersAsTheBaseCrowd) {
    // With a count of 0 the first frame creates no figures, and GroupJoin has to cope with an
    // empty list.
    RoleGroup* group = Group({0, 0, 0}, 2, 0);
    RecordingCrowd* crowd = Crowd("Players");
    group->GroupJoin(crowd);
    EXPECT_TRUE(crowd->calls.empty());
    // These answers hold for a group that is no running crowd: no members counted, a centre limit
    // of 0 and a position returned unchanged.
    EXPECT_EQ(group->GetGroupCount(), 0);
    EXPECT_FLOAT_EQ(group->LimitCenterY(), 0);
    EXPECT_TRUE(Approximately(group->ResetPostion({1, 2, 3}), Vector3(1, 2, 3)));
}

} // namespace
