// The speed pad's trail follows the crowd's speed-up: shown while it lasts, hidden once it ends.
#include "crowd/SpeedPadTrail.h"
#include "game/crowd/CrowdFixture.h"

using namespace platform;

namespace crowd_test {
namespace {

TEST_F(CrowdTest, TheSpeedPadTrailShowsWhileTheSpeedUpLasts) {
    auto* trail = crowd->GetComponent<SpeedPadTrail>();
    ASSERT_TRUE(trail && trail->trail);
    EXPECT_FALSE(trail->trail->activeSelf());
    crowd->AddSpeedBuff(3, 0.5f);
    Frames(1);
    EXPECT_TRUE(trail->trail->activeSelf());
    crowd->isAddSpeed = false; // what the crowd does when the speed-up runs out
    Frames(1);
    EXPECT_FALSE(trail->trail->activeSelf());
}

} // namespace
} // namespace crowd_test
