// The fight chase of an enemy member, and the last charge at the boss: where it ends, the order of
// death and damage, and its guards.
#include "game/characters/FightFixture.h"
#include "game/services/AudioPlayer.h"

using namespace platform;
using namespace characters_test;

namespace {

using RoleFightTest = TwoSidesTest;

// StartFight takes the target from the fighter's own crowd, which offers whatever nextEnemy holds.
// The speed of 6 only holds because the fighter's first frame is already over; that frame would
// set 20. Half a second then covers 6 x 0.5 = 3 units from the origin, with 0.15 allowed for frame
// steps.
TEST_F(RoleFightTest, AFighterClosesInOnItsTargetUntilTheirContactKillsBoth) {
    enemies->nextEnemy = target;
    fighter->StartFight();
    EXPECT_EQ(fighter->status, AnimationStatus::Attack);
    EXPECT_EQ(fighter->fightTarget.get(), target);
    fighter->SetMoveSpeed(6);
    Seconds(0.5f);
    EXPECT_NEAR(fighter->transform()->position().z, 3, 0.15f) << "6 units per second";
    EXPECT_TRUE(Approximately(fighter->transform()->forward(), Vector3(0, 0, 1)));
    EXPECT_FALSE(fighter->isDie);
    Seconds(1.5f);
    EXPECT_TRUE(fighter->isDie);
    EXPECT_TRUE(target->isDie);
    EXPECT_LT(Distance(fighter->transform()->position(), target->transform()->position()), 1.0f);
}

TEST_F(RoleFightTest, AFighterWithoutTargetIdlesAndOneWhoseTargetDiedAsksForANewOne) {
    // The crowd has no enemy to offer yet, so the fighter has nothing to chase and falls back to
    // idling in the next frame.
    fighter->StartFight();
    engine.RunFrames(1);
    EXPECT_EQ(fighter->status, AnimationStatus::Idle);

    enemies->nextEnemy = target;
    fighter->fightTarget = target;
    // The flag is set directly instead of calling Die, so the target stays where it is and the
    // fighter's own check of the flag is what gets tested.
    target->isDie = true;
    // Requests made so far are dropped, leaving just the one from the next frame to compare.
    enemies->calls.clear();
    engine.RunFrames(1);
    EXPECT_EQ(enemies->calls, std::vector<std::string>{"GetRandomEnermy"});
    EXPECT_TRUE(Approximately(fighter->transform()->position(), Vec3::zero))
        << "no step toward a dead target";
}

// One player member with attack 2 x 3 and a boss off to the side at x 3, z 20, so that the
// distance has to be measured on both horizontal axes. The boss watches the member in order to
// record, at the moment of each hit, whether the charger was dead and how far away it was.
class RoleBossTest : public CharacterTest {
protected:
    void SetUp() override {
        crowd = Crowd("Crowd");
        role = Spawn("A", crowd, RoleType::Player);
        role->SetNumAtk(3);
        bossObject = GameObject::Create("Boss");
        bossObject->transform()->SetPosition({3, 0, 20});
        boss = bossObject->AddComponent<TestBoss>();
        boss->watched = role;
        engine.RunFrames(1);
    }

    RecordingCrowd* crowd = nullptr;
    RoleControl* role = nullptr;
    GameObject* bossObject = nullptr;
    TestBoss* boss = nullptr;
};

TEST_F(RoleBossTest, TheChargeEndsBelowATenthHorizontallyWithOneHitThenDropDie) {
    testing_support::MakeAudioPlayer();
    // Hidden first, to show that ImpactBoss itself activates the member.
    role->gameObject()->SetActive(false);
    role->ImpactBoss(boss, 5);
    EXPECT_TRUE(role->gameObject()->activeSelf()) << "shown to charge";
    EXPECT_TRUE(role->isFinallyMove);
    EXPECT_TRUE(role->m_collider->isTrigger);
    const Vector3 start = role->transform()->localPosition();
    EXPECT_LE(std::abs(start.x), 7);
    EXPECT_FLOAT_EQ(start.z, 2);

    // The start lies at z 2 with x between -7 and 7, so the way to the boss is 18 to about 20.6
    // units. At 30 per second that takes 0.6 to 0.69 s: not there after 0.5 s, arrived after 1 s.
    Seconds(0.5f);
    EXPECT_FALSE(role->isDie) << "about 18 units at 30 per second: still on the way";
    EXPECT_TRUE(boss->hits.empty());
    Seconds(0.5f);
    ASSERT_EQ(boss->hits.size(), 1u);
    EXPECT_EQ(testing_support::Played("Audio/boss"), 1);
    EXPECT_EQ(testing_support::Played("Audio/dead"), 1) << "the blow and the fall both sound";
    EXPECT_FLOAT_EQ(boss->hits[0].damage, 6) << "m_atk 2 x numAtk 3";
    EXPECT_FALSE(boss->hits[0].chargerDead) << "the blow lands before DropDie";
    EXPECT_TRUE(role->isDie);
    EXPECT_LT(boss->hits[0].chargerDistanceXZ, 0.1f);
    EXPECT_FALSE(role->isFinallyMove);
    EXPECT_FLOAT_EQ(role->finalMoveSpeed, 0);
    EXPECT_EQ(crowd->calls, std::vector<std::string>{"ReduceMember A"});

    // A direct second call stands for the contact and the arrival both reporting a hit; the boss
    // must still lose hit points once.
    role->HarmBoss();
    EXPECT_EQ(boss->hits.size(), 1u) << "once per life";
}

TEST_F(RoleBossTest, ASecondImpactDoesNothingAndADeadBossIsNotCharged) {
    role->ImpactBoss(boss, 0);
    const Vector3 start = role->transform()->localPosition();
    // The start position varies along x, so placing the member again would be likely to move it.
    role->ImpactBoss(boss, 0);
    EXPECT_TRUE(Approximately(role->transform()->localPosition(), start)) << "not placed again";

    RoleControl* late = Spawn("Late", crowd, RoleType::Player);
    // With the boss already dead, the member is still marked as sent and shown, but it gets no
    // charge and its blow does not count.
    boss->isDie = true;
    late->gameObject()->SetActive(false);
    late->ImpactBoss(boss, 0);
    EXPECT_TRUE(late->isImpact);
    EXPECT_TRUE(late->gameObject()->activeSelf());
    EXPECT_FALSE(late->isFinallyMove);
    late->HarmBoss();
    EXPECT_TRUE(boss->hits.empty()) << "a dead boss takes no damage";
    engine.RunFrames(1);
    EXPECT_EQ(late->status, AnimationStatus::Dance) << "the boss is dead: celebrate";
}

TEST_F(RoleBossTest, TouchingTheBossAnArmedChargerFirstLosesItsItemThenStrikesAndDies) {
    auto* volume = bossObject->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {4, 4, 4};
    bossObject->SetTag("EnermyBoss");
    Arm(*role, "Sword");
    role->ImpactBoss(boss, 0);
    role->isFinallyMove = false; // held still at the boss, so only the contact acts
    // One unit in front of the centre of a volume reaching two units each way, so the two overlap
    // from the first step.
    role->transform()->SetPosition(bossObject->transform()->position() + Vector3(0, 0, -1));

    // Stops as soon as the member is dead and gives up after 20 x 0.02 = 0.4 s, so the test does
    // not depend on which step the contact falls in.
    for (int step = 0; step < 20 && !role->isDie; ++step)
        engine.Step(0.02f);
    ASSERT_TRUE(role->isDie);
    ASSERT_EQ(boss->hits.size(), 1u);
    EXPECT_FALSE(boss->hits[0].chargerDead) << "unarmed by then, it strikes before it dies";
    EXPECT_FLOAT_EQ(boss->hits[0].damage, 6);
}

// Same tag, trigger and overlap as in the test above, but without the ImpactBoss call. That call
// is what makes a member react to the boss's volume.
TEST_F(RoleBossTest, ACharacterNotSentAtTheBossIgnoresItsVolume) {
    auto* volume = bossObject->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    bossObject->SetTag("EnermyBoss");
    role->transform()->SetPosition(bossObject->transform()->position());
    Seconds(0.2f);
    EXPECT_FALSE(role->isDie);
    EXPECT_TRUE(boss->hits.empty());
}

} // namespace
