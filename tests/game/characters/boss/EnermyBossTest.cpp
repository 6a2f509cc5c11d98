// The boss from the real template at the end of a real play scene: hit points by level, damage and
// death, the search, the attack timer and its swings, and the dance.
#include "characters/boss/EnermyBoss.h"
#include "characters/boss/BoosAnimationEvent.h"
#include "characters/boss/BossWeapon.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "game/characters/BossFixture.h"
#include "support/CaseName.h"

#include <string>
#include <vector>

using namespace platform;
using characters_test::BossTest;

namespace {

// Takes the boss through its life in the scene: InitBossValue loads the hit points, StartAction
// starts the search and the attack timer, Harm lowers the hit points until the boss dies and the
// level is won, and Victroy turns it to dancing instead. Boss places it at a distance from the
// crowd, which decides whether the search finds anyone. Fields change within the call, but
// animator states follow in later frames, so those checks run frames first. The level's success
// flag serves as the trace of a Victory call.
struct LevelCase {
    const char* name;
    int level;
    float hp;
};

class BossLevelTest : public BossTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(BossLevelTest, HitPointsComeFromTheLevelsRecordAndTheWeaponKillsNobody) {
    EnermyBoss* boss = Boss(40);
    // Read before InitBossValue, which lowers the limit to 0; afterwards the weapon kills nobody
    // until a limit is set again.
    EXPECT_EQ(boss->weapon->maxKillCount, 3) << "the weapon's own default";
    boss->InitBossValue(G::dc().gd.GetBossData(GetParam().level));
    EXPECT_FLOAT_EQ(boss->HP, GetParam().hp);
    EXPECT_FLOAT_EQ(boss->GetMaxHp(), GetParam().hp);
    EXPECT_EQ(boss->weapon->maxKillCount, 0);
    EXPECT_FALSE(boss->weapon->IsCanHarm());
    Frames(1);
    EXPECT_EQ(Text(*boss), std::to_string(static_cast<int>(GetParam().hp)));
    EXPECT_FLOAT_EQ(boss->valueShow->fillAmount, 1);
}

// Level 30 is the last entry, and higher levels reuse it: 31 and 99 both give 36 hit points.
INSTANTIATE_TEST_SUITE_P(Levels, BossLevelTest,
                         testing::Values(LevelCase{"first", 1, 10}, LevelCase{"second", 2, 13},
                                         LevelCase{"last_entry", 30, 36}, LevelCase{"past_the_table", 31, 36},
                                         LevelCase{"far_past_the_table", 99, 36}),
                         testing_support::CaseName{});

TEST_F(BossTest, TenHitPointsFallOnTheFourthHitOfThreeAndTheLevelIsWonOnce) {
    EnermyBoss* boss = Boss(40);
    boss->InitBossValue(Record(10));
    std::vector<std::string> shown;
    for (int hit = 1; hit <= 4; ++hit) {
        // Checked before each blow, so a boss that fell at 1 hit point, one blow early, would be
        // caught.
        EXPECT_FALSE(boss->isDie) << "before hit " << hit;
        EXPECT_FALSE(level->isSuccess);
        boss->Harm(3);
        shown.push_back(Text(*boss));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"7", "4", "1", "-2"}));
    EXPECT_TRUE(boss->isDie);
    EXPECT_TRUE(level->isSuccess) << "the level controller's Victory";
    EXPECT_FALSE(boss->bloodCanvas->activeSelf());
    EXPECT_FALSE(VolumeOn(*boss)) << "no charger touches it any more";
    EXPECT_FALSE(boss->attackCollider->enabled());

    // Lowered by hand, so that a second Victory would raise it again and show.
    level->isSuccess = false;
    boss->Harm(3);
    EXPECT_FLOAT_EQ(boss->HP, -2) << "later hits are ignored";
    EXPECT_FALSE(level->isSuccess) << "Victory is not called again";
    // The death animation is only a request at the time of the blow; the animator needs frames to
    // enter it.
    Frames(2);
    EXPECT_EQ(State(*boss), "Die");
    EXPECT_TRUE(boss->animationEvent->isDie);
}

// 5 - 2.75 = 2.25 and 2.25 - 0.25 = 2 are exact in floating point, so the first is a true tie for
// the rounding and the second a whole number shown without its decimal.
TEST_F(BossTest, DecimalModeShowsOneDecimalOnBothHits) {
    EnermyBoss* boss = Boss(40);
    boss->InitBossValue(Record(5));
    boss->UpdateShowDecimalBlood(true);
    boss->Harm(2.75f);
    EXPECT_EQ(Text(*boss), "2.2") << "2.25: the half goes to the even digit";
    boss->Harm(0.25f);
    EXPECT_EQ(Text(*boss), "2");
}

TEST_F(BossTest, ChargingMembersStrikeOnceEachUntilTheBossFalls) {
    GrowTo(4);
    EnermyBoss* boss = Boss(12);
    boss->InitBossValue(Record(2.5f));
    // The crowd keeps its lead in place (its own assault sends it last); these three charge.
    std::vector<Ref<RoleControl>> chargers;
    for (const auto& m : crowd->roleGroup)
        if (m != crowd->role) chargers.push_back(m);
    ASSERT_EQ(chargers.size(), 3u);
    for (const auto& m : chargers) {
        // Three blows of 1 against 2.5 hit points: two leave 0.5, so the third is needed and ends
        // at -0.5.
        m->SetRoleAtk(1);
        m->ImpactBoss(boss, 0);
    }
    ASSERT_TRUE(Within(3, [&] { return boss->isDie; })) << "hit points left: " << boss->HP;
    EXPECT_FLOAT_EQ(boss->HP, -0.5f);
    EXPECT_TRUE(level->isSuccess);
    for (const auto& m : chargers)
        EXPECT_TRUE(m->isDie && m->isHarmBoss);
}
TEST_F(BossTest, WokenNearTheCrowdItStopsAndSwingsOneDifferentAttackAfterAnother) {
    EnermyBoss* boss = Boss(6);
    boss->InitBossValue(Record(100));
    // Walking is switched on to show that finding the crowd is what stops it.
    boss->ismove = true;
    boss->StartAction(false);
    EXPECT_TRUE(boss->isFindPlayer) << "the first search runs at once";
    EXPECT_FALSE(boss->ismove);
    EXPECT_EQ(State(*boss), "Idle");

    std::vector<std::string> swings;
    bool weaponOn = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Frames(1);
        // A swing lasts many frames, so its name is noted when it differs from the last one noted,
        // not in every frame.
        if (Swinging(*boss) && (swings.empty() || swings.back() != State(*boss)))
            swings.push_back(State(*boss));
        weaponOn = weaponOn || boss->attackCollider->enabled();
    }
    ASSERT_GE(swings.size(), 4u);
    for (size_t i = 1; i < swings.size(); ++i)
        EXPECT_NE(swings[i], swings[i - 1]);
    EXPECT_TRUE(weaponOn) << "on during swings";
    // The weapon was on during the swings, so the member's survival comes from the kill limit and
    // not from a weapon that stayed off.
    EXPECT_EQ(crowd->GetGroupCount(), 1) << "with a kill limit of 0 the weapon spares the crowd";
}

TEST_F(BossTest, AnAttackFindingNoPlayerStopsTheTimerForGoodButTheSwingsGoOn) {
    EnermyBoss* boss = Boss(7);
    boss->InitBossValue(Record(100));
    boss->StartAction(false);
    ASSERT_TRUE(boss->isFindPlayer);
    Transform& node = *boss->transform();
    const Vector3 near = node.position();
    // Moved out of reach after the crowd was found, so the next timed attack comes up empty and
    // clears the flag.
    node.SetPosition(near + Vector3(0, 0, 100));
    ASSERT_TRUE(Within(3, [&] { return !boss->isFindPlayer; }));
    // Back within reach, where the first search succeeded. That the flag stays down for 2 s shows
    // that no search is running any more; the swings carry on without one.
    node.SetPosition(near);
    Seconds(2);
    EXPECT_FALSE(boss->isFindPlayer) << "the search has ended";
    EXPECT_TRUE(Swinging(*boss));
}

struct WalkCase {
    const char* name;
    bool ismove;
    float travelled; // after one second, toward the crowd
};

class BossAsleepTest : public BossTest, public testing::WithParamInterface<WalkCase> {};

// StartAction is not called here, so neither search nor attack begins. The boss walks towards
// lower z, at 2 units per second when the layout lets it.
TEST_P(BossAsleepTest, BeforeTheFinaleItOnlyWalksWhenTheLayoutSaysSo) {
    EnermyBoss* boss = Boss(60);
    boss->ismove = GetParam().ismove;
    const float startZ = boss->transform()->position().z;
    Seconds(1);
    EXPECT_NEAR(startZ - boss->transform()->position().z, GetParam().travelled, 0.05f);
    EXPECT_FALSE(boss->isFindPlayer);
    EXPECT_EQ(State(*boss), "Idle");
}

INSTANTIATE_TEST_SUITE_P(Layouts, BossAsleepTest,
                         testing::Values(WalkCase{"standing", false, 0}, WalkCase{"walking", true, 2}),
                         testing_support::CaseName{});

TEST_F(BossTest, AfterTheDefeatItDancesHalfASecondLaterAndNoLongerActs) {
    EnermyBoss* boss = Boss(40);
    // Walking is left on, so that standing still afterwards is the work of Victroy.
    boss->ismove = true;
    boss->Victroy();
    const Vector3 at = boss->transform()->position();
    boss->StartAction(false);
    EXPECT_FALSE(boss->IsInvoking("Animation_Attack")) << "refused";
    // The waits bracket the half second: no dance at 0.45 s, dancing at 0.55 s.
    Seconds(0.45f);
    EXPECT_NE(State(*boss), "Dance");
    Seconds(0.1f);
    EXPECT_EQ(State(*boss), "Dance");
    EXPECT_TRUE(boss->animationEvent->isDance);
    EXPECT_TRUE(Approximately(boss->transform()->position(), at)) << "no walking once over";
    // Once the dance flag is up, a request for a random attack yields the dance, so a late call
    // cannot bring back a swing.
    boss->animationEvent->RandomAtkAnimation();
    Seconds(1);
    EXPECT_EQ(State(*boss), "Dance") << "every later choice is the dance";
}

TEST_F(BossTest, ASwingChosenInTheFrameOfDeathDoesNotPlayAfterIt) {
    EnermyBoss* boss = Boss(40);
    boss->InitBossValue(Record(1));
    boss->animationEvent->RandomAtkAnimation();
    // No frame runs between the choice and the blow, so the swing is still waiting when the boss
    // dies. Left pending, it would play after the death animation, which is why every one of the
    // 60 frames is checked.
    boss->Harm(1);
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_EQ(State(*boss), "Die") << "frame " << frame;
    }
    boss->Animation_Dance();
    Frames(2);
    EXPECT_EQ(State(*boss), "Die") << "a dead boss does not dance";
}

} // namespace
