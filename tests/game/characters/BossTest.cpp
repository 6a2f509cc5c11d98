// The boss from the real template at the end of a real play scene: hit points by level, damage and
// death, the search, the attack timer and the swings of its animation, the weapon and the dance.
#include "characters/BloodValueShow.h"
#include "characters/BoosAnimationEvent.h"
#include "characters/BossWeapon.h"
#include "characters/EnermyBoss.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "game/crowd/CrowdFixture.h"
#include "platform/animation/Animator.h"
#include "platform/frame/Time.h"
#include "platform/physics/Shapes.h"
#include "platform/scene/Prefab.h"
#include "support/CaseName.h"

#include <set>

using namespace platform;

namespace {

// The helpers reach straight into the boss's parts (bar, animator, colliders), so tests can
// compare what the player sees with the values behind it.
class BossTest : public crowd_test::CrowdTest {
protected:
    // The boss under the level, `distance` ahead of the player's crowd and facing it.
    EnermyBoss* Boss(float distance) {
        GameObject* o = Instantiate(*Resources::LoadPrefab("LevelObjects/Boss"), level->transform());
        o->transform()->SetPosition(crowd->transform()->position() + Vector3(0, 0, distance));
        // One frame runs before the boss is handed over, so a test never works on an object that
        // has not yet lived through a frame.
        Frames(1);
        return o->GetComponent<EnermyBoss>();
    }
    // Gives a test the hit points it needs without going through the level table.
    static BossData Record(float hp) { return BossData{1, hp}; }
    // Text and State return references into the live boss. Copy the string, as push_back does, if
    // it must outlast the next change.
    static const std::string& Text(const EnermyBoss& boss) { return boss.valueShow->bloodtext->text; }
    static const std::string& State(const EnermyBoss& boss) { return boss.animator->currentState(); }
    // Attack states share the prefix "Atk", so a test can ask for a swing without knowing which
    // attack was drawn.
    static bool Swinging(const EnermyBoss& boss) { return State(boss).starts_with("Atk"); }
    // This is the boss's body, a different collider from attackCollider, which belongs to its
    // strikes.
    bool VolumeOn(const EnermyBoss& boss) const { return boss.GetComponent<CapsuleCollider>()->enabled(); }
    // Steps until `done` holds or `seconds` have passed; whether it held.
    template <class F> bool Within(float seconds, F done) {
        // Sixty frames count as one second, so Within(3, ...) runs at most 180 frames, and none if
        // the condition already holds. The condition is evaluated again for the result, so it must
        // have no side effects.
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame)
            Frames(1);
        return done();
    }
};

struct LevelCase {
    const char* name;
    int level;
    float hp;
};

class BossLevelTest : public BossTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(BossLevelTest, HitPointsComeFromTheLevelsRecordAndTheWeaponKillsNobody) {
    EnermyBoss* boss = Boss(40);
    // Checked before the set-up so that the 0 below is known to come from InitBossValue and not
    // from the template.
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

// Levels beyond the table use its last entry: 31 and 99 both give the 36 hit points of level 30.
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
        EXPECT_FALSE(boss->isDie) << "before hit " << hit;
        EXPECT_FALSE(level->isSuccess);
        boss->Harm(3);
        // The text is read with no frame in between, so Harm itself has to refresh it. Hit points
        // are not clamped: 10 - 4 * 3 leaves -2, and the bar shows that.
        shown.push_back(Text(*boss));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"7", "4", "1", "-2"}));
    EXPECT_TRUE(boss->isDie);
    EXPECT_TRUE(level->isSuccess) << "the level controller's Victory";
    EXPECT_FALSE(boss->bloodCanvas->activeSelf());
    EXPECT_FALSE(VolumeOn(*boss)) << "no charger touches it any more";
    EXPECT_FALSE(boss->attackCollider->enabled());

    // The flag is cleared by hand, because a second call of Victory could not be seen while it was
    // still true.
    level->isSuccess = false;
    boss->Harm(3);
    EXPECT_FLOAT_EQ(boss->HP, -2) << "later hits are ignored";
    EXPECT_FALSE(level->isSuccess) << "Victory is not called again";
    // Unlike the flags and colliders above, the animation state is looked at after frames have
    // run, since the animator needs them to change state.
    Frames(2);
    EXPECT_EQ(State(*boss), "Die");
    EXPECT_TRUE(boss->animationEvent->isDie);
}

TEST_F(BossTest, DecimalModeShowsOneDecimalOnBothHits) {
    EnermyBoss* boss = Boss(40);
    boss->InitBossValue(Record(5));
    boss->UpdateShowDecimalBlood(true);
    // 5 - 2.75 is 2.25, which a float holds exactly, so this is a true tie for the rounding. The
    // next hit leaves exactly 2, shown without a decimal point.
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
    // The chargers are gathered before the charge, so the checks at the end do not depend on who
    // is still in roleGroup by then.
    for (const auto& m : crowd->roleGroup)
        if (m != crowd->role) chargers.push_back(m);
    ASSERT_EQ(chargers.size(), 3u);
    for (const auto& m : chargers) {
        m->SetRoleAtk(1);
        m->ImpactBoss(boss, 0);
    }
    ASSERT_TRUE(Within(3, [&] { return boss->isDie; })) << "hit points left: " << boss->HP;
    // Three strikes of 1 take 2.5 to 1.5, 0.5 and -0.5. Two would leave the boss standing, so all
    // three members are needed, and the loop below checks that each of them struck and died.
    EXPECT_FLOAT_EQ(boss->HP, -0.5f);
    EXPECT_TRUE(level->isSuccess);
    for (const auto& m : chargers)
        EXPECT_TRUE(m->isDie && m->isHarmBoss);
}

TEST_F(BossTest, TheBarFillsOnRealTimeWhateverTheTimeScale) {
    EnermyBoss* boss = Boss(40);
    BloodValueShow& bar = *boss->valueShow;
    // Half speed tells the two clocks apart. Eight frames are about 0.13 s of real time but 0.07 s
    // of scaled time; with an even fill from 1 to 0.5 over 0.3 s that gives about 0.78 against
    // 0.89, and the upper bound of 0.85 lies between them.
    Time::SetTimeScale(0.5f);
    Frames(1);
    bar.UpdateBlood(10, 5, false);
    Frames(8); // about half of the 0.3 s
    EXPECT_GT(bar.fillAmount, 0.6f);
    EXPECT_LT(bar.fillAmount, 0.85f);
    // Nineteen frames in all make about 0.32 s, just past the 0.3 s of the fill, so the bar must
    // have arrived exactly. On scaled time it would be about halfway.
    Frames(11);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
    bar.UpdateBlood(10, -2, false);
    Frames(20);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0) << "below zero hit points the bar is empty";
}

struct TextCase {
    const char* name;
    float hp;
    bool decimal;
    const char* text;
};

// BloodText is static and takes all it needs as arguments, so these cases run without a scene or a
// boss.
class BloodTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(BloodTextTest, HitPointsAsTheBarShowsThem) {
    EXPECT_EQ(BloodValueShow::BloodText(GetParam().hp, GetParam().decimal), GetParam().text);
}

// Whole mode rounds up: 12.1 shows 13, and -2.5 shows -2. Decimal mode rounds to one place with
// ties to the even digit, so 2.25 gives 2.2 and 2.75 gives 2.8, while 2.35f is stored slightly
// below 2.35 and is no tie. Small negatives that round to zero must show "0", without a minus
// sign.
INSTANTIATE_TEST_SUITE_P(Values, BloodTextTest,
                         testing::Values(TextCase{"whole_rounds_up", 12.1f, false, "13"},
                                         TextCase{"whole_exact", 12, false, "12"},
                                         TextCase{"whole_zero", 0, false, "0"},
                                         TextCase{"whole_negative_half", -2.5f, false, "-2"},
                                         TextCase{"whole_small_negative", -0.4f, false, "0"},
                                         TextCase{"decimal_keeps_a_half", 12.5f, true, "12.5"},
                                         TextCase{"decimal_drops_zero", 7, true, "7"},
                                         TextCase{"decimal_half_to_even_down", 2.25f, true, "2.2"},
                                         TextCase{"decimal_half_to_even_up", 2.75f, true, "2.8"},
                                         TextCase{"decimal_float_below_half", 2.35f, true, "2.3"},
                                         TextCase{"decimal_negative", -2.5f, true, "-2.5"},
                                         TextCase{"decimal_negative_rounds_to_zero", -0.04f, true, "0"},
                                         TextCase{"decimal_under_one", 0.5f, true, "0.5"}),
                         testing_support::CaseName{});

TEST_F(BossTest, AttacksNeverRepeatBackToBackAndAllFourComeUp) {
    EnermyBoss* boss = Boss(40);
    BoosAnimationEvent& choice = *boss->animationEvent;
    std::set<int> fromNone;
    for (int i = 0; i < 200; ++i) {
        // Id 0 stands for no previous attack, so nothing is ruled out and all four ids can be
        // drawn. Resetting it in each round keeps the draws independent of one another.
        choice.currentId = 0;
        choice.RandomAtkAnimation();
        fromNone.insert(choice.currentId);
    }
    EXPECT_EQ(fromNone, (std::set<int>{1, 2, 3, 4}));
    for (int i = 0; i < 200; ++i) {
        const int before = choice.currentId;
        choice.RandomAtkAnimation();
        ASSERT_NE(choice.currentId, before);
        // Four attacks less the one ruled out leave three candidates. The first loop ended on a
        // real id, so one is ruled out from the first round on.
        ASSERT_EQ(choice.atkAnimationIDs.size(), 3u);
    }
}

TEST_F(BossTest, WokenNearTheCrowdItStopsAndSwingsOneDifferentAttackAfterAnother) {
    EnermyBoss* boss = Boss(6);
    boss->InitBossValue(Record(100));
    // Set walking first, so that finding the player visibly has to stop it.
    boss->ismove = true;
    boss->StartAction(false);
    EXPECT_TRUE(boss->isFindPlayer) << "the first search runs at once";
    EXPECT_FALSE(boss->ismove);
    EXPECT_EQ(State(*boss), "Idle");

    std::vector<std::string> swings;
    bool weaponOn = false;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        Frames(1);
        // A swing lasts many frames, so a state is noted when it differs from the last one noted,
        // not once per frame.
        if (Swinging(*boss) && (swings.empty() || swings.back() != State(*boss)))
            swings.push_back(State(*boss));
        // The weapon's collider is not on all the time, so one sighting in the six seconds is
        // remembered.
        weaponOn = weaponOn || boss->attackCollider->enabled();
    }
    ASSERT_GE(swings.size(), 4u);
    for (size_t i = 1; i < swings.size(); ++i)
        EXPECT_NE(swings[i], swings[i - 1]);
    EXPECT_TRUE(weaponOn) << "on during swings";
    EXPECT_EQ(crowd->GetGroupCount(), 1) << "with a kill limit of 0 the weapon spares the crowd";
}

TEST_F(BossTest, AnAttackFindingNoPlayerStopsTheTimerForGoodButTheSwingsGoOn) {
    EnermyBoss* boss = Boss(7);
    boss->InitBossValue(Record(100));
    boss->StartAction(false);
    ASSERT_TRUE(boss->isFindPlayer);
    Transform& node = *boss->transform();
    const Vector3 near = node.position();
    // Moving the boss away after it has found the player makes a later attack come up empty, which
    // clears isFindPlayer.
    node.SetPosition(near + Vector3(0, 0, 100));
    ASSERT_TRUE(Within(3, [&] { return !boss->isFindPlayer; }));
    // Back at the old distance, where the first search succeeded, a search that was still running
    // would find the player again within the two seconds.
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

TEST_P(BossAsleepTest, BeforeTheFinaleItOnlyWalksWhenTheLayoutSaysSo) {
    EnermyBoss* boss = Boss(60);
    boss->ismove = GetParam().ismove;
    // The boss stands ahead of the crowd on z and walks toward it, so its z falls and the distance
    // is start minus end. At 2 units a second one frame is about 0.033, so the tolerance of 0.05
    // allows for one frame more or less.
    const float startZ = boss->transform()->position().z;
    Seconds(1);
    EXPECT_NEAR(startZ - boss->transform()->position().z, GetParam().travelled, 0.05f);
    EXPECT_FALSE(boss->isFindPlayer);
    // The state is Idle in the walking case too: moving before the finale does not change the
    // animation.
    EXPECT_EQ(State(*boss), "Idle");
}

INSTANTIATE_TEST_SUITE_P(Layouts, BossAsleepTest,
                         testing::Values(WalkCase{"standing", false, 0}, WalkCase{"walking", true, 2}),
                         testing_support::CaseName{});

TEST_F(BossTest, AfterTheDefeatItDancesHalfASecondLaterAndNoLongerActs) {
    EnermyBoss* boss = Boss(40);
    // With walking switched on, the unchanged position checked further down shows that the defeat
    // itself holds the boss still.
    boss->ismove = true;
    boss->Victroy();
    const Vector3 at = boss->transform()->position();
    boss->StartAction(false);
    EXPECT_FALSE(boss->IsInvoking("Animation_Attack")) << "refused";
    // The two waits bracket the half-second delay: no dance yet after 0.45 s, dancing after 0.55
    // s.
    Seconds(0.45f);
    EXPECT_NE(State(*boss), "Dance");
    Seconds(0.1f);
    EXPECT_EQ(State(*boss), "Dance");
    EXPECT_TRUE(boss->animationEvent->isDance);
    EXPECT_TRUE(Approximately(boss->transform()->position(), at)) << "no walking once over";
    boss->animationEvent->RandomAtkAnimation();
    Seconds(1);
    EXPECT_EQ(State(*boss), "Dance") << "every later choice is the dance";
}

TEST_F(BossTest, ASwingChosenInTheFrameOfDeathDoesNotPlayAfterIt) {
    EnermyBoss* boss = Boss(40);
    boss->InitBossValue(Record(1));
    // The swing is chosen and the fatal hit lands before any frame runs, so both requests reach
    // the animator together and death has to win. Exactly zero hit points, 1 - 1, already counts
    // as dead.
    boss->animationEvent->RandomAtkAnimation();
    boss->Harm(1);
    // Each frame is checked, because a swing that showed briefly and gave way to Die again would
    // be missed by one look at the end.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_EQ(State(*boss), "Die") << "frame " << frame;
    }
    boss->Animation_Dance();
    Frames(2);
    EXPECT_EQ(State(*boss), "Die") << "a dead boss does not dance";
}

// `killed` is the toll of one strike. The test works out the second strike from it, so a case
// states it once.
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
    // The set-up comes after SetMaxKill on purpose: in the first case it must replace the limit of
    // 3 with 0.
    if (c.initialised) boss->InitBossValue(Record(100));
    // The weapon brought down over the whole crowd, as in a swing.
    GameObject& weapon = *boss->weapon->gameObject();
    weapon.transform()->SetPosition(crowd->transform()->position());
    weapon.GetComponent<BoxCollider>()->size = {10, 4, 10};
    // The animation events are called by hand, so the strike does not depend on the attack timer
    // or on a clip. The frames after it give the physics time to report who is in the weapon's
    // volume.
    boss->animationEvent->AttackStart();
    Frames(2);
    EXPECT_EQ(crowd->GetGroupCount(), 5 - c.killed);

    // The strike is ended and a frame passes before the next one starts, so the weapon begins its
    // count afresh. With a limit of two the crowd goes from 5 to 3 to 1; a count carried over
    // would leave it at 3.
    boss->animationEvent->AttackEnd();
    Frames(1);
    boss->animationEvent->AttackStart();
    Frames(2);
    // The floor of zero is for the limit of ten: the first strike already kills all five, and 5 -
    // 2 * 5 would be negative.
    EXPECT_EQ(crowd->GetGroupCount(), std::max(0, 5 - 2 * c.killed)) << "a new strike, a new count";
}

INSTANTIATE_TEST_SUITE_P(Limits, BossWeaponTest,
                         testing::Values(KillCase{"after_set_up_none", true, 3, 0},
                                         KillCase{"limit_two", false, 2, 2},
                                         KillCase{"limit_above_the_crowd", false, 10, 5}),
                         testing_support::CaseName{});

} // namespace
