// Springs from their template: each starts its animation after its own delay, and the head waits
// below the track, then shoots up into whoever is above.
#include "level_objects/traps/ObstacleSpring.h"
#include "game/level_objects/LevelObjectFixture.h"
#include "platform/animation/Animator.h"

using namespace platform;
using namespace characters_test;

namespace level_objects_test {
namespace {

class SpringTest : public LevelObjectTest, public testing::WithParamInterface<float> {};

TEST_P(SpringTest, AnimationStartsAfterTheSpringsOwnDelay) {
    const float delay = GetParam();
    GameObject* spring = Place("Spring");
    spring->GetComponent<ObstacleSpring>()->delay = delay;
    auto* animator = spring->transform()->Find("Head")->gameObject()->GetComponent<Animator>();
    EXPECT_FALSE(animator->enabled()) << "switched off at creation";
    RunUntil(delay - 0.05f);
    EXPECT_FALSE(animator->enabled());
    RunUntil(delay + 0.05f);
    EXPECT_TRUE(animator->enabled());
}

INSTANTIATE_TEST_SUITE_P(Delays, SpringTest, testing::Values(0.5f, 1.5f));

TEST_F(LevelObjectTest, ASpringsHeadWaitsBelowTheTrackThenShootsUpIntoWhoIsAbove) {
    GameObject* spring = Place("Spring");
    RunUntil(0.3f);
    RoleControl* above = MemberAt("Above", Crowd("Crowd"), *spring->transform());
    RunUntil(0.75f);
    EXPECT_FALSE(above->isDie);
    RunUntil(1.1f);
    EXPECT_NEAR(spring->transform()->Find("Head")->localPosition().y, 0, 1e-4);
    EXPECT_TRUE(above->isDie);
}

} // namespace
} // namespace level_objects_test
