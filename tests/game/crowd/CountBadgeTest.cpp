// The crowd's count badge on a real crowd: it pops on every change, a "+N" rises for the figures a
// door brings (however many frames they take to arrive) and a "-N" for the members lost, each gone
// after its rise.
#include "crowd/CountBadge.h"
#include "game/crowd/CrowdFixture.h"

using namespace platform;

namespace crowd_test {
namespace {

class CountBadgeTest : public CrowdTest {
protected:
    CountBadgeTest() {
        crowd->GameStart(); // the badge shows from the start of the run
        Frames(2);
        badge = crowd->gameObject()->GetComponentInChildren<CountBadge>();
    }
    CountBadge* badge = nullptr;
};

TEST_F(CountBadgeTest, ADoorsFiguresRiseAsOnePlusAndLossesAsAMinus) {
    ASSERT_TRUE(badge);
    ASSERT_TRUE(badge->gain && badge->loss);
    EXPECT_FALSE(badge->gain->gameObject()->activeSelf());
    crowd->MultipleGroup(3);
    Frames(10);
    ASSERT_TRUE(badge->gain->gameObject()->activeSelf());
    EXPECT_EQ(badge->gain->text, "+2") << "one member times three";
    EXPECT_GT(badge->transform()->localScale().x, 1) << "the badge pops";
    EXPECT_GT(badge->gain->transform()->localPosition().y, 0.6f) << "rising";
    Seconds(0.7f);
    EXPECT_FALSE(badge->gain->gameObject()->activeSelf()) << "gone after its rise";
    EXPECT_EQ(badge->transform()->localScale(), Vec3::one);

    crowd->ReduceMember(crowd->roleGroup.back().get());
    Frames(2);
    ASSERT_TRUE(badge->loss->gameObject()->activeSelf());
    EXPECT_EQ(badge->loss->text, "-1");
    EXPECT_FALSE(badge->gain->gameObject()->activeSelf());
}

} // namespace
} // namespace crowd_test
