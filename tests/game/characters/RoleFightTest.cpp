// The per-frame step: an enemy member's fight chase, the player member's height and the fall pin.
#include "game/characters/CharacterFixture.h"

using namespace platform;
using namespace characters_test;

namespace {

class RoleFightTest : public CharacterTest {
protected:
    void SetUp() override {
        players = Crowd("Players");
        enemies = Crowd("Enemies");
        fighter = Spawn("E", enemies, RoleType::Enermy);
        target = Spawn("P", players, RoleType::Player, {0, 0, 10});
        engine.RunFrames(1);
    }
    RecordingCrowd *players = nullptr, *enemies = nullptr;
    RoleControl *fighter = nullptr, *target = nullptr;
};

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
    fighter->StartFight();
    engine.RunFrames(1);
    EXPECT_EQ(fighter->status, AnimationStatus::Idle);

    enemies->nextEnemy = target;
    fighter->fightTarget = target;
    target->isDie = true;
    enemies->calls.clear();
    engine.RunFrames(1);
    EXPECT_EQ(enemies->calls, std::vector<std::string>{"GetRandomEnermy"});
    EXPECT_TRUE(Approximately(fighter->transform()->position(), Vec3::zero))
        << "no step toward a dead target";
}

TEST_F(RoleFightTest, PlayerMembersTakeTheirCrowdsHeightUnlessOnASlopeOrFalling) {
    players->centerY = 0.7f;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().y, 0.7f);
    EXPECT_FLOAT_EQ(fighter->transform()->localPosition().y, 0) << "only the player's members";

    target->isUpDown = true;
    players->centerY = 0.2f;
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().y, 0.7f);
}

} // namespace
