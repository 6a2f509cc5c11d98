// The camera rig: its offset swings, a slow time scale that does not slow them, the shake for trap
// hits, and the markers riding with the crowd.
#include "game/crowd/CrowdFixture.h"
#include "platform/frame/Time.h"

using namespace platform;

namespace crowd_test {
namespace {

TEST_F(CrowdTest, LerpCameraOffsetEndsExactlyOnTheOffsetItFound) {
    const Vector3 wanted{1.25f, -7.5f, 3.125f};
    crowd->cameraOffset = wanted;
    crowd->StartRoutine(crowd->LerpCameraOffset({4, 4, 4}, 0.5f));
    // Half of the 0.5 s swing, so the offset must still be on its way; the next wait takes it past
    // the end.
    Seconds(0.25f);
    EXPECT_NE(crowd->cameraOffset, wanted);
    Seconds(0.3f);
    EXPECT_EQ(crowd->cameraOffset, wanted);
}

TEST_F(CrowdTest, CameraZMoveSwingsAtFullSpeedUnderASlowTimeScale) {
    Time::SetTimeScale(0.7f);
    const Vector3 start = crowd->cameraOffset;
    crowd->StartRoutine(crowd->CameraZMove(2.5f, 0.2f));
    Seconds(0.2f);
    // 0.2 s is 12 frames, and one of them is worth 2.5 / 12 = 0.21. A swing slowed to 0.7 would
    // have reached only 1.75, far outside that tolerance.
    EXPECT_NEAR(crowd->cameraOffset.x - start.x, 2.5f, 2.5f / 12 + 1e-3f); // within one frame's worth
    Seconds(0.25f);
    EXPECT_NEAR(crowd->cameraOffset.x - start.x, 0, 2 * 2.5f / 12 + 1e-3f);
    EXPECT_EQ(crowd->cameraOffset.y, start.y);
}

TEST_F(CrowdTest, TrapHitsWithinHalfASecondGiveOneShake) {
    crowd->Shake();
    Seconds(0.3f);
    const Vector3 rest = camera->localPosition();
    // Comes 0.3 s after the first call, inside the half second in which another shake is refused.
    crowd->Shake();
    Seconds(0.05f);
    EXPECT_EQ(camera->localPosition(), rest) << "a second shake started";
    // Now 0.95 s after the first shake, so the flag is cleared and the next call may move the
    // camera again.
    Seconds(0.6f);
    EXPECT_FALSE(crowd->isShake);
    crowd->Shake();
    Frames(2);
    EXPECT_NE(camera->localPosition(), rest);
}

TEST_F(CrowdTest, CameraMarkersRideWithTheCrowdAndFollowTheLeadsHeight) {
    crowd->TouchStart();
    const Vector3 marker = crowd->cameraTarget->position();
    Seconds(0.5f);
    // Ten units in half a second, as the crowd runs at 20 a second.
    EXPECT_NEAR(crowd->cameraTarget->position().z - marker.z, 10, 0.01f);
    EXPECT_EQ(crowd->centerTarget->position(), crowd->role->transform()->position() + Vector3(0, 3, 0));
    EXPECT_EQ(crowd->range->localPosition(),
              crowd->role->transform()->localPosition() + Vector3(0, 0.01f, 0));
}

} // namespace
} // namespace crowd_test
