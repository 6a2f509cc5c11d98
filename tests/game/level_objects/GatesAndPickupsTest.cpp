// Doors, coins and the chest from their templates, with real characters touching them.
#include "data/DataCenter.h"
#include "data/G.h"
#include "game/level_objects/LevelObjectFixture.h"
#include "level_objects/Mutiple.h"
#include "level_objects/TreasureChest.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "support/CaseName.h"

#include <optional>

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

struct DoorCase {
    const char* name;
    std::optional<int> factor; // what the level controller arms it with; none: never armed
    const char* label;
    // The one entry expected in the crowd's record; a door that was never armed still makes the
    // call, with 0.
    std::string firstLeadCall;
};

class DoorTest : public LevelObjectTest, public testing::WithParamInterface<DoorCase> {};

TEST_P(DoorTest, OnlyTheFirstLeadThroughTheDoorGetsItsFactor) {
    const DoorCase& c = GetParam();
    RecordingCrowd* crowd = Crowd("Crowd");
    // A crowd of its own keeps the third member's record apart from the first lead's.
    RecordingCrowd* later = Crowd("Later");
    GameObject* doorObject = Place("Door", {0, 0, 10});
    auto* door = doorObject->GetComponent<Mutiple>();
    if (c.factor) door->IninDoor(*c.factor);
    EXPECT_EQ(door->doorText->text, c.label);

    // The follower goes first and stays, two units left of centre, so the lead's call also shows
    // that the follower did not use the door up. The lead comes in two units right, which keeps
    // the two figures apart.
    MemberAt("Follower", crowd, *doorObject->transform())->transform()->Translate({-2, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(crowd->calls, std::vector<std::string>{}) << "members behind the lead ignore doors";

    MemberAt("Lead", crowd, *doorObject->transform(), true)->transform()->Translate({2, 0, 0});
    engine.RunFrames(3);
    EXPECT_EQ(crowd->calls, std::vector<std::string>{c.firstLeadCall});
    EXPECT_FALSE(doorObject->GetComponent<Collider>()->enabled());

    MemberAt("LaterLead", later, *doorObject->transform(), true);
    engine.RunFrames(3);
    EXPECT_EQ(later->calls, std::vector<std::string>{}) << "a used door has no volume";
    // Using the door clears its factor, so 3 and 10 both read 0 here, as does the door that was
    // never armed.
    EXPECT_EQ(door->GetMutiple(), 0);
}

INSTANTIATE_TEST_SUITE_P(Doors, DoorTest,
                         testing::Values(DoorCase{"Armed3", 3, "x3", "MultipleGroup 3"},
                                         DoorCase{"Armed10", 10, "x10", "MultipleGroup 10"},
                                         DoorCase{"NeverArmed", std::nullopt, "", "MultipleGroup 0"}),
                         testing_support::CaseName());

TEST_F(LevelObjectTest, HiddenDoorWaitsThenShrinksAwayAndIsHidden) {
    GameObject* door = Place("Door");
    door->GetComponent<Mutiple>()->Hide();
    // The times are rounded to frames at 60 a second: 0.3 s is 18, 0.45 s is 27 and 0.62 s is 37,
    // so the checks fall at the end of the wait, inside the shrinking and after it.
    RunUntil(0.3f);
    EXPECT_EQ(door->transform()->localScale(), Vec3::one) << "the shrinking waits 0.3 s";
    RunUntil(0.45f);
    EXPECT_GT(door->transform()->localScale().x, 0);
    EXPECT_LT(door->transform()->localScale().x, 1);
    EXPECT_TRUE(door->activeSelf());
    RunUntil(0.62f);
    EXPECT_EQ(door->transform()->localScale(), Vec3::zero);
    EXPECT_FALSE(door->activeSelf());
}

class CoinTest : public LevelObjectTest {
protected:
    void SetUp() override {
        AddGameManager();
        coin = Place("Coin", {0, 0, 10});
        crowd = Crowd("Crowd");
        // Earnings are counted as a difference, so the starting balance does not matter.
        startMoney = G::dc().GetMoney();
        // One frame runs before a test looks at the coin's parts; a test that times a pickup calls
        // Restart afterwards.
        RunUntil(1.0f / 60);
    }
    int Earned() const { return G::dc().GetMoney() - startMoney; }
    GameObject* Part(const char* name) const { return coin->transform()->Find(name)->gameObject(); }

    GameObject* coin = nullptr;
    RecordingCrowd* crowd = nullptr;
    int startMoney = 0;
};

TEST_F(CoinTest, EveryMemberThroughItWithinTwoSecondsEarnsACoinThenItIsGone) {
    EXPECT_FALSE(Part("CoinFx")->activeSelf());
    Restart();
    MemberAt("A", crowd, *coin->transform());
    RunUntil(0.1f);
    EXPECT_EQ(Earned(), 1);
    EXPECT_FALSE(Part("Model")->activeSelf());
    EXPECT_TRUE(Part("CoinFx")->activeSelf());

    // B arrives after the model is hidden and still earns. If its pickup restarted the wait, the
    // coin would last until about 2.5 s and the check at 2.1 s would fail.
    RunUntil(0.5f);
    MemberAt("B", crowd, *coin->transform())->transform()->Translate({0.6f, 0, 0});
    RunUntil(0.6f);
    EXPECT_EQ(Earned(), 2);
    RunUntil(2.1f);
    EXPECT_FALSE(coin->activeSelf()) << "gone 2 s after the first pickup, not the last";

    MemberAt("C", crowd, *coin->transform())->transform()->Translate({-0.6f, 0, 0});
    RunUntil(2.6f);
    EXPECT_EQ(Earned(), 2);
}

TEST_F(CoinTest, EnemiesAndNeutralFiguresPickNothingUp) {
    Spawn("Enemy", Crowd("Enemies"), RoleType::Enermy, coin->transform()->position());
    // The neutral figure has no crowd at all, and stands 0.6 aside so that the two figures do not
    // share one spot.
    Spawn("Neutral", nullptr, RoleType::None, coin->transform()->position() + Vector3{0.6f, 0, 0});
    RunUntil(0.5f);
    EXPECT_EQ(Earned(), 0);
    EXPECT_TRUE(Part("Model")->activeSelf());
}

struct ChestMoment {
    float seconds; // after Show
    float scale;   // negative: not checked
    bool open;
    bool coins;
};

TEST_F(LevelObjectTest, ChestPopsUpSettlesOpensAndBurstsOnSchedule) {
    GameObject* chest = Place("Chest");
    auto* animator = chest->GetComponent<Animator>();
    RunUntil(1.0f / 60);
    EXPECT_EQ(chest->transform()->localScale(), Vec3::zero);
    chest->GetComponent<TreasureChest>()->Show();
    // The clock restarts with Show, so the seconds in the table count from there and not from the
    // frame run before it.
    Restart();
    // Up to 3.6 with out-circ (halfway: 3.6 * sqrt(0.75)), then down to 3 with the default out-quad.
    const ChestMoment moments[] = {{0.25f, 3.1177f, false, false}, {0.5f, 3.6f, false, false},
                                   {0.75f, 3.15f, false, false},   {0.78f, -1, false, false},
                                   {0.82f, -1, true, false},       {0.97f, -1, true, false},
                                   {1.0f, 3, true, true},          {2.0f, 3, true, true}};
    // The second leg drops from 3.6 to 3 between 0.5 and 1 s; halfway, out-quad has covered 0.75
    // of it: 3.6 - 0.6 * 0.75 = 3.15. The rows at 0.78 and 0.82 s bracket the opening, those at
    // 0.97 and 1 s the coins.
    for (const ChestMoment& m : moments) {
        RunUntil(m.seconds);
        SCOPED_TRACE(testing::Message() << m.seconds << " s after Show");
        const Vector3 scale = chest->transform()->localScale();
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.x, scale.z);
        if (m.scale >= 0) {
            EXPECT_NEAR(scale.x, m.scale, 1e-3f);
        }
        EXPECT_EQ(animator->enabled(), m.open);
        EXPECT_EQ(chest->transform()->Find("CoinFx")->gameObject()->activeSelf(), m.coins);
    }
}

TEST_F(LevelObjectTest, ChestLidSwingsOpenOverItsBackEdgeOnceTheShowSwitchesTheAnimatorOn) {
    GameObject* chest = Place("Chest");
    const Transform& body = *chest->transform()->Find("Model");
    const Transform& hinge = *body.Find("LidHinge");
    const Transform& lid = *hinge.Find("Lid");
    RunUntil(1.0f / 60);
    chest->GetComponent<TreasureChest>()->Show();
    Restart();
    // Measured in the model's own space, so the chest settling from 3.15 to 3 between the readings
    // does not count as lid movement.
    auto lidCentre = [&] { return body.InverseTransformPoint(lid.position()); };

    RunUntil(0.75f); // the chest has popped up; it opens at 0.8 s
    EXPECT_EQ(hinge.localRotation(), kIdentity);
    const Vector3 closed = lidCentre();
    EXPECT_NEAR(closed.y, 1, 1e-4f) << "resting on the body";
    EXPECT_NEAR(closed.z, 0, 1e-4f);
    // Opening at 0.8 s, 0.6 s of swing and two frames to spare give 1.433 s, which is frame 86;
    // the reading at 3 s shows that the lid stays open.
    for (float seconds : {0.8f + 0.6f + 2.0f / 60, 3.0f}) {
        RunUntil(seconds);
        SCOPED_TRACE(testing::Message() << seconds << " s after Show");
        EXPECT_TRUE(Approximately(hinge.localRotation(), Euler(-110, 0, 0)));
        const Vector3 open = lidCentre();
        EXPECT_GT(open.y, closed.y + 0.3f) << "its front edge went up";
        EXPECT_LT(open.z, -0.6f) << "over the back edge";
    }
}

} // namespace
} // namespace level_objects_test
