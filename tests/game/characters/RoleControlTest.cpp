// Joining a side, the first frame, moving and dancing, and the per-frame height of a player member.
#include "characters/RoleAnimationEvent.h"
#include "game/characters/FightFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/LayerMask.h"
#include "support/CaseName.h"

using namespace platform;
using namespace characters_test;

namespace {

// Checks how a RoleControl changes when it joins a side, and how its status, speed and height
// behave once frames run. Characters come from Spawn with a RecordingCrowd as their parent, and
// the tests call JoinGroup, StartMove, Dance and the like directly, then read the public fields.
// What JoinGroup does shows at once, while chase speed, animator state and height need the engine
// to run frames. The join tests also lean on the shared pool, which hands back death effects and
// characters released earlier in the same test.
class RoleJoinTest : public CharacterTest {};

// One pair of joins: Spawn puts the character on the first side and the test then joins the
// second. The last field is the expected state of the volume after that second join.
struct JoinCase {
    const char* name;
    RoleType first; // None: the pool's neutral figure as it comes
    RoleType second;
    bool solid;
};

class RoleJoinTable : public RoleJoinTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(RoleJoinTable, ANewSideChangesEverythingTheSameSideOnlyLeadAndVolume) {
    const JoinCase& c = GetParam();
    RoleControl* role = Spawn("A", Crowd("First"), c.first);
    // Kept before the join because a change of side replaces the effect, and the old one is
    // compared and inspected below.
    GameObject* firstFx = role->dieFx.get();
    // Both values are set against what a join leaves on a player member. Without this, PlayerAgain
    // would start solid and the trigger check would pass even if JoinGroup never touched the
    // volume.
    role->isLead = true;
    role->m_collider->isTrigger = true;

    // A turn of 90 degrees about y takes the forward axis from (0, 0, 1) to (1, 0, 0), which is
    // the direction tested further down.
    const Vector3 angle{0, 90, 0};
    role->JoinGroup(c.second, angle, "Blue", dieFxTemplate, 5);

    const bool changed = c.first != c.second;
    EXPECT_EQ(role->roleType, c.second);
    EXPECT_FALSE(role->isLead);
    EXPECT_EQ(role->m_collider->isTrigger, !c.solid) << "only player members are solid";
    EXPECT_EQ(role->gameObject()->tag(),
              changed ? std::string(RoleTypeName(c.second)) : std::string(RoleTypeName(c.first)));
    // Comparing with the flag tests both directions: a new side must take the value and the same
    // side must not. It works because Spawn joins with other values than "Blue" and 5.
    EXPECT_EQ(role->bodyMaterial == "Blue", changed);
    EXPECT_EQ(role->m_atk == 5, changed);
    EXPECT_EQ(Approximately(role->transform()->forward(), Vector3(1, 0, 0)), changed);
    EXPECT_EQ(role->dieFx.get() != firstFx, changed);
    if (changed) {
        EXPECT_EQ(role->gameObject()->layer(), LayerMask::NameToLayer(RoleTypeName(c.second)));
        EXPECT_EQ(role->dieFx->transform()->parent(), role->transform());
        EXPECT_FALSE(role->dieFx->activeSelf());
        EXPECT_FALSE(firstFx->activeSelf()) << "the previous effect stays behind, hidden";
    }
}

INSTANTIATE_TEST_SUITE_P(
    RoleJoin, RoleJoinTable,
    ::testing::Values(JoinCase{"PlayerToEnermy", RoleType::Player, RoleType::Enermy, false},
                      JoinCase{"EnermyToPlayer", RoleType::Enermy, RoleType::Player, true},
                      JoinCase{"PlayerAgain", RoleType::Player, RoleType::Player, true},
                      JoinCase{"EnermyAgain", RoleType::Enermy, RoleType::Enermy, false}),
    testing_support::CaseName());

TEST_F(RoleJoinTest, TheEffectLeftBehindAtASideChangeServesTheNextCharacterJoiningASide) {
    RoleControl* turncoat = Spawn("Turncoat", Crowd("Players"), RoleType::Player);
    GameObject* left = turncoat->dieFx.get();
    // The change of side releases the first effect to the pool and takes another, so the first one
    // is free for the next character that joins.
    turncoat->JoinGroup(RoleType::Enermy, Vec3::zero, "Red", dieFxTemplate, 1);
    ASSERT_NE(turncoat->dieFx.get(), left);

    RoleControl* next = Spawn("Next", Crowd("Others"), RoleType::Player);
    EXPECT_EQ(next->dieFx.get(), left) << "built once, passed on";
    EXPECT_EQ(left->transform()->parent(), next->transform());
    EXPECT_FALSE(left->activeSelf());
    // Counted before the second change, since JoinGroup gives one child effect away and takes
    // another in. An effect left attached would raise the count by one at each change of side.
    const int turncoatChildren = turncoat->transform()->childCount();
    turncoat->JoinGroup(RoleType::Player, Vec3::zero, "Blue", dieFxTemplate, 1);
    EXPECT_NE(turncoat->dieFx.get(), next->dieFx.get());
    EXPECT_EQ(turncoat->transform()->childCount(), turncoatChildren) << "one effect out, one in";
}

TEST_F(RoleJoinTest, AFreshCharacterIsANeutralTriggerThatFindsItsCrowdOnActivation) {
    RoleControl* loose = Spawn("Loose", nullptr, RoleType::None);
    EXPECT_EQ(loose->gameObject()->tag(), "Role");
    EXPECT_TRUE(loose->m_collider->isTrigger);
    EXPECT_FALSE(loose->rb->useGravity);
    EXPECT_FALSE(loose->parent);

    RecordingCrowd* crowd = Crowd("Crowd");
    loose->transform()->SetParent(crowd->transform());
    // The reparenting happened while the object was active, so it is switched off and on to give
    // it an activation with the crowd already above it.
    loose->gameObject()->SetActive(false);
    loose->gameObject()->SetActive(true);
    EXPECT_EQ(loose->parent.get(), crowd);
}

TEST_F(RoleJoinTest, TheFirstFrameSetsTheChaseSpeedOfAFreshCharacterOnly) {
    RecordingCrowd* crowd = Crowd("Crowd");
    RoleControl* fresh = Spawn("Fresh", crowd, RoleType::Enermy);
    // Set before the first frame on purpose: the start-up in that frame overwrites 6 with 20. A
    // caller who wants another speed on a new character has to set it after that frame.
    fresh->SetMoveSpeed(6);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(fresh->moveSpeed, 20);

    fresh->DropDie();
    // Longer than the 1.3 s a DropDie takes to recycle, so the next Spawn can draw the same object
    // from the pool.
    Seconds(1.5f);
    RoleControl* reused = Spawn("Reused", crowd, RoleType::Enermy);
    // The rest only means something for the same object: its start-up has already run, so 6
    // survives the next frame.
    ASSERT_EQ(reused, fresh);
    reused->SetMoveSpeed(6);
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(reused->moveSpeed, 6);
}

TEST_F(RoleJoinTest, ADancerIgnoresStartMoveAndStopMoveOnlyClearsMoving) {
    RoleControl* role = Spawn("A", Crowd("Crowd"), RoleType::Player);
    engine.RunFrames(1);
    role->StartMove();
    EXPECT_EQ(role->status, AnimationStatus::Run);
    role->Dance();
    engine.RunFrames(2); // one trigger a frame: "Run" is still waiting
    const std::string dance = role->GetComponentInChildren<Animator>()->currentState();
    EXPECT_TRUE(dance == "Dance1" || dance == "Dance2") << dance;

    role->StartMove();
    EXPECT_EQ(role->status, AnimationStatus::Dance);
    // An odd value, so that a StopMove that also reset the speed of a dancer would be noticed.
    role->moveSpeed = 9;
    role->StopMove();
    EXPECT_FALSE(role->isMove);
    EXPECT_EQ(role->status, AnimationStatus::Dance);
    EXPECT_FLOAT_EQ(role->moveSpeed, 9);

    role->StartFight();
    EXPECT_EQ(role->status, AnimationStatus::Attack) << "only a fight leaves the dance";
}

TEST_F(RoleJoinTest, DancesChainWhenAClipEnds) {
    RoleControl* role = Spawn("A", Crowd("Crowd"), RoleType::Player);
    engine.RunFrames(1);
    role->Dance();
    // Lowered by hand, so the true seen after the wait has to come from the end of the clip.
    role->animationEvent->isCanAtk = false;
    Seconds(2.5f); // longer than either dance clip: its end raises the flag
    EXPECT_TRUE(role->animationEvent->isCanAtk);
    // No frame runs between this call and the check, so Dance itself lowers the flag rather than
    // the animator.
    role->Dance();
    EXPECT_FALSE(role->animationEvent->isCanAtk) << "a new dance was asked for";
}

TEST_F(TwoSidesTest, PlayerMembersTakeTheirCrowdsHeightUnlessOnASlopeOrFalling) {
    players->centerY = 0.7f;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().y, 0.7f);
    EXPECT_FLOAT_EQ(fighter->transform()->localPosition().y, 0) << "only the player's members";

    // With the slope flag up the crowd's height is no longer copied: the member stays at 0.7
    // although the crowd moves to 0.2.
    target->isUpDown = true;
    players->centerY = 0.2f;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().y, 0.7f);
}

} // namespace
