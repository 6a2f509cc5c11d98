// Deaths: losing an item instead of a life, invincibility, the thrown worn item, DropDie, and what
// Renew resets and keeps when the character goes back to the pool.
#include "characters/EquipmentControl.h"
#include "game/characters/CharacterFixture.h"
#include "platform/physics/Rigidbody.h"
#include "support/CaseName.h"

using namespace platform;
using namespace characters_test;

namespace {

// Follows a character from the blow to its return to the pool. Die can be absorbed by an item or
// by invincibility, while DropDie kills regardless; both end by hiding the body, releasing the
// death effect and telling the crowd, and a delayed Renew then resets the character and queues it
// again. The RecordingCrowd's list of calls shows how often the crowd was told. Arming has to come
// after the frame run in SetUp, or the item would be hidden again.
class RoleDeathTest : public CharacterTest {
protected:
    void SetUp() override {
        crowd = Crowd("Crowd");
        role = Spawn("A", crowd, RoleType::Player, {0, 0, 5});
        engine.RunFrames(1); // the template's set-up before the first frame hides every item
    }
    // Looks for this very object in the pool's queue. A dead character is hidden at once but
    // queued later, so being inactive does not mean it can be reused yet.
    bool InPool() const {
        for (const auto& queued : pool->objQueue)
            if (queued == role->gameObject()) return true;
        return false;
    }

    RecordingCrowd* crowd = nullptr;
    RoleControl* role = nullptr;
};

// One character struck twice in a row with the same argument. For example, an armed one without
// invincibility loses its sword to the first Die and its life to the second.
struct DieCase {
    const char* name;
    bool armed;
    bool canInvincible;
    bool survivesFirst;
    bool survivesSecond; // a second Die at once, with the same argument
    bool invincible;     // after the first
};

class RoleDieTable : public RoleDeathTest, public ::testing::WithParamInterface<DieCase> {};

TEST_P(RoleDieTable, ArmedCharactersLoseTheirItemInsteadOfTheirLife) {
    const DieCase& c = GetParam();
    // Fetched while the sword is still under the character, because a lost item ends up with no
    // parent.
    GameObject* sword = Item(*role, "Sword");
    if (c.armed) Arm(*role, "Sword");

    role->Die(c.canInvincible);
    EXPECT_EQ(!role->isDie, c.survivesFirst);
    EXPECT_EQ(role->isInvincible, c.invincible);
    EXPECT_FALSE(role->isEquipment());
    // No time passes between the two calls, so invincibility gained from the first is still in
    // force and the item is already gone.
    role->Die(c.canInvincible);
    EXPECT_EQ(!role->isDie, c.survivesSecond);
    EXPECT_EQ(role->gameObject()->activeSelf(), c.survivesSecond);

    if (c.armed) {
        EXPECT_EQ(sword->transform()->parent(), nullptr) << "the item flies off on its own";
        EXPECT_NE(sword->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(sword->GetComponent<SphereCollider>(), nullptr);
        EXPECT_NE(sword->GetComponent<EquipmentControl>(), nullptr);
    }
    if (!c.survivesFirst) {
        // Die was called twice but the crowd was told once: a second Die on a dead character has
        // no effect.
        EXPECT_EQ(crowd->calls, std::vector<std::string>{"ReduceMember A"});
        GameObject* fx = role->dieFx.get();
        EXPECT_TRUE(fx->activeSelf());
        // The effect must leave the body, since a child of an inactive object would not show. It
        // stays at the place of death, 0.03 above the character's (0, 0, 5).
        EXPECT_EQ(fx->transform()->parent(), nullptr);
        EXPECT_TRUE(Approximately(fx->transform()->position(), Vector3(0, 0.03f, 5)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    RoleDeath, RoleDieTable,
    ::testing::Values(DieCase{"UnarmedDies", false, true, false, false, false},
                      DieCase{"ArmedInvincibleIgnoresTheNext", true, true, true, true, true},
                      DieCase{"ArmedWithoutInvincibility", true, false, true, false, false}),
    testing_support::CaseName());

TEST_F(RoleDeathTest, InvincibilityLastsOneSecondThenTheNextDeathKills) {
    Arm(*role, "Sword");
    role->Die(true);
    Seconds(0.9f);
    role->Die(true);
    EXPECT_FALSE(role->isDie) << "still invincible";
    // 1.1 s after the first blow. The blow at 0.9 s did not restart the second of protection,
    // otherwise it would last until 1.9 s.
    Seconds(0.2f);
    EXPECT_FALSE(role->isInvincible);
    role->Die(true);
    EXPECT_TRUE(role->isDie);
}

TEST_F(RoleDeathTest, AKnockedOffItemFliesThenReturnsHiddenToItsSlotWithoutPhysics) {
    GameObject* hammer = Item(*role, "Hammer");
    // Parent and rotation of the slot are noted before the throw, because the flight changes both
    // and the return is measured against them.
    Transform* model = hammer->transform()->parent();
    const Vector3 slotEuler = hammer->transform()->localEulerAngles();
    Arm(*role, "Hammer");
    const Vector3 before = hammer->transform()->position();
    role->Die(false);
    Seconds(0.2f);
    EXPECT_GT(Distance(hammer->transform()->position(), before), 1.0f) << "pushed with a force of 1000";

    // 1.2 s after the blow the item has been put back: hidden, under its old parent, at the slot's
    // origin and rotation. The body and collider added for the flight have to go too, or physics
    // would keep acting on an item that is meant to follow the model.
    Seconds(1);
    EXPECT_FALSE(hammer->activeSelf());
    EXPECT_EQ(hammer->transform()->parent(), model);
    EXPECT_TRUE(Approximately(hammer->transform()->localPosition(), Vec3::zero));
    EXPECT_LT(Angle(hammer->transform()->localRotation(), Euler(slotEuler)), 0.01f);
    EXPECT_EQ(hammer->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(hammer->GetComponent<SphereCollider>(), nullptr);

    role->GainEquipment();
    EXPECT_TRUE(role->isEquipment()) << "ready to be shown again";
}

// Worn items take a different route from held ones. The helmet on the head is merely hidden and
// never leaves the model, while the separate object in the wear field is shown, detached and given
// physics in its place.
TEST_F(RoleDeathTest, AWornItemStaysOnTheBodyAndTheSpareIsThrown) {
    GameObject* helmet = Item(*role, "Helmet");
    GameObject* spare = role->wear.get();
    Arm(*role, "Helmet");
    role->Die(false);
    EXPECT_FALSE(helmet->activeSelf());
    EXPECT_EQ(helmet->transform()->parent()->gameObject()->name(), "Model");
    EXPECT_EQ(helmet->GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(spare->activeSelf());
    EXPECT_EQ(spare->transform()->parent(), nullptr);
    EXPECT_NE(spare->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(role->isEquipment());
}

// The two protections that stop a Die, alone and together; DropDie has to get past each
// combination.
struct DropDieCase {
    const char* name;
    bool armed;
    bool invincible;
};

class RoleDropDieTable : public RoleDeathTest, public ::testing::WithParamInterface<DropDieCase> {};

TEST_P(RoleDropDieTable, KillsWhateverTheEquipmentOrInvincibility) {
    if (GetParam().armed) Arm(*role, "Sword");
    role->isInvincible = GetParam().invincible;
    role->DropDie();
    EXPECT_TRUE(role->isDie);
    EXPECT_FALSE(role->gameObject()->activeSelf());
    EXPECT_TRUE(role->dieFx->activeSelf());
    EXPECT_EQ(crowd->calls, std::vector<std::string>{"ReduceMember A"});

    role->DropDie();
    EXPECT_EQ(crowd->calls.size(), 1u) << "a dead character ignores it";
    // The two waits bracket the delay: at 1.2 s the character is not queued yet, at 1.35 s it is.
    Seconds(1.2f);
    EXPECT_FALSE(InPool());
    Seconds(0.15f);
    EXPECT_TRUE(InPool()) << "recycled 1.3 s after a DropDie";
}

INSTANTIATE_TEST_SUITE_P(RoleDeath, RoleDropDieTable,
                         ::testing::Values(DropDieCase{"Armed", true, false},
                                           DropDieCase{"Invincible", false, true},
                                           DropDieCase{"ArmedAndInvincible", true, true}),
                         testing_support::CaseName());

TEST_F(RoleDeathTest, ADeadCharacterIsRenewedAndBackInThePoolAfterOneAndAHalfSeconds) {
    role->Die(false);
    // Die takes longer to recycle than DropDie: not queued at 1.45 s, queued at 1.55 s. By then
    // Renew has run, so the death flag is down and the effect is a hidden child again.
    Seconds(1.45f);
    EXPECT_FALSE(InPool());
    Seconds(0.1f);
    EXPECT_TRUE(InPool());
    EXPECT_FALSE(role->isDie);
    EXPECT_EQ(role->dieFx->transform()->parent(), role->transform());
    EXPECT_FALSE(role->dieFx->activeSelf());
    EXPECT_EQ(crowd->calls, (std::vector<std::string>{"ReduceMember A", "ReduceMember A"}))
        << "Renew tells the crowd again; a crowd ignores a member it no longer lists";
    // Asking the pool for a character hands back this same object, so the recycled one is really
    // in circulation.
    EXPECT_EQ(ObjectPoolManager::instance().GetGameObject("RolePool", {}, {}, 0), role->gameObject());
}

TEST_F(RoleDeathTest, RenewResetsTheStateAndKeepsTagSlopeSpeedAttackAndTargets) {
    RoleControl* foe = Spawn("Foe", Crowd("Enemies"), RoleType::Enermy);
    GameObject* bossObject = GameObject::Create("Boss");
    auto* boss = bossObject->AddComponent<TestBoss>();
    // A character that has not been through Renew charges at 30, a renewed one at 23, as checked
    // below. Code that counts on one speed has to set it.
    EXPECT_FLOAT_EQ(role->finalMoveSpeed, 30) << "the component default before any Renew";

    Arm(*role, "Sword");
    GameObject* sword = role->curEquipment.get();
    // Every field is moved away from its reset value first, so a reset that Renew skipped cannot
    // go unnoticed.
    role->isFight = role->isInvincible = role->isMove = role->isLead = true;
    role->isImpact = role->isFinallyMove = role->isUpDown = role->isDrop = role->isHarmBoss = true;
    role->isUPSlope = true;
    role->status = AnimationStatus::Attack;
    role->numRole = role->numAtk = 4;
    role->moveSpeed = 7;
    role->fightTarget = foe;
    role->boss = boss;
    role->rb->useGravity = true;
    role->rb->isKinematic = true;
    role->DropStatus();

    // Called directly on a living, armed character, so the result shows the work of Renew alone,
    // without a death before it.
    role->Renew();
    EXPECT_EQ(role->roleType, RoleType::None);
    EXPECT_EQ(role->status, AnimationStatus::None);
    EXPECT_FALSE(role->isEquipment());
    EXPECT_FALSE(sword->activeSelf());
    for (bool flag : {role->isDie, role->isFight, role->isInvincible, role->isMove, role->isLead,
                      role->isImpact, role->isFinallyMove, role->isUpDown, role->isDrop, role->isHarmBoss})
        EXPECT_FALSE(flag);
    EXPECT_FALSE(role->rb->useGravity);
    EXPECT_FALSE(role->rb->isKinematic);
    // Height and rotation are locked, leaving the body free to move along x and z.
    EXPECT_EQ(role->rb->constraints,
              RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    EXPECT_FLOAT_EQ(role->finalMoveSpeed, 23);
    EXPECT_EQ(role->numRole, 1);
    EXPECT_EQ(role->numAtk, 1);
    EXPECT_EQ(role->wear->transform()->parent()->gameObject()->name(), "Model");
    EXPECT_TRUE(Approximately(role->wear->transform()->localPosition(), Vector3(0, 1, 0)));

    // From here on come the values Renew leaves alone. The tag still says "Player" while the side
    // is already None, and the old target and boss stay referenced, so whoever reuses the
    // character must not read these as fresh.
    EXPECT_EQ(role->gameObject()->tag(), "Player") << "the tag of the last side stays";
    EXPECT_TRUE(role->isUPSlope);
    EXPECT_FLOAT_EQ(role->moveSpeed, 7);
    EXPECT_FLOAT_EQ(role->m_atk, 2);
    EXPECT_EQ(role->fightTarget.get(), foe);
    EXPECT_EQ(role->boss.get(), boss);
}

} // namespace
