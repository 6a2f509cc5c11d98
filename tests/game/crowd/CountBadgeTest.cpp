// The crowd's count badge on a real crowd: it pops on every change and a "+N" rises for the figures
// a door brings (however many frames they take to arrive), gone after its rise; losses pop the
// badge but show their "-N" where they happen (the in-play display's LossPops).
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

TEST_F(CountBadgeTest, ADoorsFiguresRiseAsOnePlusAndALossOnlyPops) {
    ASSERT_TRUE(badge);
    ASSERT_TRUE(badge->gain);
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
    EXPECT_GT(badge->transform()->localScale().x, 1) << "a loss pops the badge too";
    EXPECT_FALSE(badge->gain->gameObject()->activeSelf());
}

} // namespace
} // namespace crowd_test
