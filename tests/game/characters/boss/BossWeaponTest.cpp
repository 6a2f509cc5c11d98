// The boss's weapon kills the player members it touches up to its limit per swing, and counts again
// from the next strike.
#include "characters/boss/BossWeapon.h"
#include "characters/boss/BoosAnimationEvent.h"
#include "game/characters/BossFixture.h"
#include "support/CaseName.h"

#include <algorithm>

using namespace platform;
using characters_test::BossTest;

namespace {

struct KillCase {
    const char* name;
    bool initialised; // InitBossValue sets the limit to 0
    int limit;        // otherwise the limit set on the weapon
    int killed;       // of five members in reach
};

class BossWeaponTest : public BossTest, public testing::WithParamInterface<KillCase> {};

TEST_P(BossWeaponTest, ASwingKillsUpToTheLimitAndTheNextStrikeCountsAgain) {
    const KillCase& c = GetParam();
    GrowTo(5);
    EnermyBoss* boss = Boss(40);
    boss->weapon->SetMaxKill(c.limit);
    if (c.initialised) boss->InitBossValue(Record(100));
    // The weapon brought down over the whole crowd, as in a swing.
    GameObject& weapon = *boss->weapon->gameObject();
    weapon.transform()->SetPosition(crowd->transform()->position());
    weapon.GetComponent<BoxCollider>()->size = {10, 4, 10};
    boss->animationEvent->AttackStart();
    Frames(2);
    EXPECT_EQ(crowd->GetGroupCount(), 5 - c.killed);

    boss->animationEvent->AttackEnd();
    Frames(1);
    boss->animationEvent->AttackStart();
    Frames(2);
    EXPECT_EQ(crowd->GetGroupCount(), std::max(0, 5 - 2 * c.killed)) << "a new strike, a new count";
}

INSTANTIATE_TEST_SUITE_P(Limits, BossWeaponTest,
                         testing::Values(KillCase{"after_set_up_none", true, 3, 0},
                                         KillCase{"limit_two", false, 2, 2},
                                         KillCase{"limit_above_the_crowd", false, 10, 5}),
                         testing_support::CaseName{});

} // namespace
