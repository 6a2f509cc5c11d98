// The reward chest from its template: invisible until the victory show, then it pops up, settles,
// opens its lid over the back edge and bursts coins, on schedule.
#include "level_objects/TreasureChest.h"
#include "game/level_objects/LevelObjectFixture.h"
#include "platform/animation/Animator.h"

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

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
    Restart();
    // Up to 3.6 with out-circ (halfway: 3.6 * sqrt(0.75)), then down to 3 with the default out-quad.
    const ChestMoment moments[] = {{0.25f, 3.1177f, false, false}, {0.5f, 3.6f, false, false},
                                   {0.75f, 3.15f, false, false},   {0.78f, -1, false, false},
                                   {0.82f, -1, true, false},       {0.97f, -1, true, false},
                                   {1.0f, 3, true, true},          {2.0f, 3, true, true}};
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
    auto lidCentre = [&] { return body.InverseTransformPoint(lid.position()); };

    RunUntil(0.75f); // the chest has popped up; it opens at 0.8 s
    EXPECT_EQ(hinge.localRotation(), kIdentity);
    const Vector3 closed = lidCentre();
    EXPECT_NEAR(closed.y, 1, 1e-4f) << "resting on the body";
    EXPECT_NEAR(closed.z, 0, 1e-4f);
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
