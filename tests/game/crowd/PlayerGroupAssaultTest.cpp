// The assault on the boss: the plan of who goes, standing for how many bodies and hits, and the
// cadence of the sends, on a real crowd before a real boss.
#include "characters/boss/EnermyBoss.h"
#include "game/crowd/CrowdFixture.h"
#include "platform/scene/Prefab.h"
#include "support/CaseName.h"

using namespace platform;

namespace crowd_test {
namespace {

class AssaultTest : public CrowdTest {
protected:
    // A boss 30 units down the track with `hp` hit points.
    EnermyBoss* Boss(float hp) {
        GameObject* o = Instantiate(*Resources::LoadPrefab("LevelObjects/Boss"), level->transform());
        o->transform()->SetPosition({0, 0, 40});
        auto* boss = o->GetComponent<EnermyBoss>();
        boss->InitBossValue(BossData{1, hp});
        return boss;
    }
    // Searches the crowd's children, inactive ones included, instead of roleGroup, so a sent
    // member still counts if it is switched off or no longer listed. Each isImpact adds 0 or 1.
    int Sent() const {
        int sent = 0;
        for (RoleControl* c : crowd->gameObject()->GetComponentsInChildren<RoleControl>(true))
            sent += c->isImpact;
        return sent;
    }
    // Both numbers have to match: numRole is how many bodies a member stands for, numAtk how many
    // hits.
    int CountWith(int numRole, int numAtk) const {
        int n = 0;
        for (const auto& m : crowd->roleGroup)
            n += m->numRole == numRole && m->numAtk == numAtk;
        return n;
    }
};

TEST_F(AssaultTest, SmallCrowdGoesInOneSecondFromTheEndOfTheList) {
    GrowTo(8);
    crowd->TargetShow(Boss(1000));
    // Five sends over 1 s give the delay of 1 / 5 = 0.2 s logged below.
    EXPECT_TRUE(log.Contains("impactCount :5"));
    EXPECT_TRUE(log.Contains("duration :1"));
    EXPECT_TRUE(log.Contains("currentDelay :0.2"));
    EXPECT_TRUE(crowd->roleGroup.front()->isImpact) << "the lead";
    EXPECT_TRUE(crowd->roleGroup.back()->isImpact) << "the last member";
    // The lead and the last member go at once, without waiting for the first delay.
    EXPECT_EQ(Sent(), 2);
    // Just past one delay. The third to go is index 6, the next one from the end of the eight.
    Seconds(0.21f);
    EXPECT_EQ(Sent(), 3);
    EXPECT_TRUE(crowd->roleGroup[6]->isImpact);
    Seconds(0.2f);
    EXPECT_EQ(Sent(), 4);
    EXPECT_TRUE(crowd->isFight);
    EXPECT_FALSE(crowd->isMove);
}

TEST_F(AssaultTest, AMemberThatDiesBeforeItsTurnStaysDown) {
    GrowTo(8);
    crowd->TargetShow(Boss(1000));
    // Taken before it dies, while index 6 still means this member.
    RoleControl* doomed = crowd->roleGroup[6].get(); // the next to go after the last one
    doomed->Die(false);
    ASSERT_TRUE(doomed->isDie);
    // Its turn would come at 0.2 s, so 0.8 s leaves ample time for the send to pass over it.
    Seconds(0.8f);
    EXPECT_FALSE(doomed->gameObject()->activeSelf()) << "not woken up to charge";
    EXPECT_FALSE(doomed->isImpact);
}

TEST_F(AssaultTest, LargerCrowdsTakeLongerUpToThreeAndAHalfSeconds) {
    GrowTo(100);
    crowd->TargetShow(Boss(1000));
    EXPECT_TRUE(log.Contains("duration :2.717241"));
}

// 100 members against a strong boss: 100 sends over 2.717 s, one every 0.02717 s.
struct CatchUpCase {
    const char* name;
    float frames;     // frame length in delays
    int sentPerFrame; // the regular send and the catch-up
    // Both cases fit one delay plus half a delay for each catch-up send: two extra sends wait 1 +
    // 2 * 0.5 = 2 delays, three wait 2.5.
    float waitDelays; // the wait that follows, in delays
};

class CatchUpTest : public AssaultTest, public testing::WithParamInterface<CatchUpCase> {};

TEST_P(CatchUpTest, LongFramesSendSeveralMembersAndStretchTheWait) {
    const CatchUpCase& c = GetParam();
    GrowTo(100);
    crowd->TargetShow(Boss(1000));
    const float delay = 2.7172414f / 100;
    ASSERT_EQ(Sent(), 2);
    // One single long frame: 2.2 delays are about 0.06 s. It sends one regular member and, here,
    // two more to catch up.
    engine.Step(c.frames * delay);
    EXPECT_EQ(Sent(), 2 + c.sentPerFrame);
    // Stops a tenth of a delay before the wait is over; the step after it goes a tenth past the
    // end. Together they pin the length of the wait from both sides.
    engine.Step((c.waitDelays - 0.1f) * delay);
    EXPECT_EQ(Sent(), 2 + c.sentPerFrame) << "still waiting";
    engine.Step(0.2f * delay);
    EXPECT_GT(Sent(), 2 + c.sentPerFrame);
}

INSTANTIATE_TEST_SUITE_P(Frames, CatchUpTest,
                         testing::Values(CatchUpCase{"two_point_two_delays", 2.2f, 3, 2},
                                         CatchUpCase{"three_delays", 3.05f, 4, 2.5f}),
                         testing_support::CaseName{});

TEST_F(AssaultTest, CrowdTooWeakCarriesItsHiddenMembersOnTheShownOnes) {
    GrowTo(300);
    // Set before TargetShow, which makes the plan from the shown and hidden members together.
    crowd->currentHideRoles = 450;
    crowd->TargetShow(Boss(1000));
    EXPECT_TRUE(log.Contains("杀不死boss"));
    // 300 shown and 450 hidden make 750, fewer than the boss's 1000 hit points. Spread over the
    // shown ones that is 150 * 3 + 150 * 2 = 750, so nobody is lost from the count.
    EXPECT_EQ(CountWith(3, 3), 150);
    EXPECT_EQ(CountWith(2, 2), 150);
    EXPECT_EQ(crowd->currentHideRoles, 450) << "nobody steps in";
}

TEST_F(AssaultTest, CrowdStrongEnoughBringsItsHiddenMembersIn) {
    GrowTo(300);
    crowd->currentHideRoles = 100;
    // 300 shown members already outnumber the 120 hit points. 120 of them stand for two, and the
    // other 300 - 120 = 180 for themselves alone.
    crowd->TargetShow(Boss(120));
    EXPECT_TRUE(log.Contains("杀死boss"));
    EXPECT_EQ(CountWith(2, 2), 120);
    EXPECT_EQ(CountWith(1, 1), 180);
}

TEST_F(AssaultTest, WithoutHiddenMembersArmedOnesHitTwice) {
    GrowTo(20);
    // The crowd is armed before the plan is made. Members then stand for one body but two hits, so
    // the two numbers differ here.
    crowd->GroupGainEquipment();
    crowd->TargetShow(Boss(1000));
    EXPECT_EQ(CountWith(1, 2), 20);
}

TEST_F(AssaultTest, TheBossDyingWinsAndTheMembersDance) {
    GrowTo(12);
    EnermyBoss* boss = Boss(3);
    // The level is given its player and boss by hand, because the assault is started through the
    // level this time and not by calling TargetShow.
    level->player = crowd;
    level->boss = boss;
    level->StartFinallyShow();
    Seconds(4);
    EXPECT_TRUE(boss->isDie);
    EXPECT_TRUE(level->isSuccess);
    EXPECT_TRUE(crowd->isVictory);
    // The result is still only scheduled after these four seconds, so the win is seen before
    // ShowResult_ has run.
    EXPECT_TRUE(level->IsInvoking("ShowResult_"));
}

} // namespace
} // namespace crowd_test
