// The camera rig's offsets and shake, and a finger steering the crowd through the game manager.
#include "game/crowd/CrowdFixture.h"
#include "platform/device/HapticsDevice.h"
#include "platform/device/Input.h"
#include "platform/frame/Time.h"

using namespace platform;

namespace crowd_test {
namespace {

TEST_F(CrowdTest, LerpCameraOffsetEndsExactlyOnTheOffsetItFound) {
    const Vector3 wanted{1.25f, -7.5f, 3.125f};
    crowd->cameraOffset = wanted;
    crowd->StartRoutine(crowd->LerpCameraOffset({4, 4, 4}, 0.5f));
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
    EXPECT_NEAR(crowd->cameraOffset.x - start.x, 2.5f, 2.5f / 12 + 1e-3f); // within one frame's worth
    Seconds(0.25f);
    EXPECT_NEAR(crowd->cameraOffset.x - start.x, 0, 2 * 2.5f / 12 + 1e-3f);
    EXPECT_EQ(crowd->cameraOffset.y, start.y);
}

TEST_F(CrowdTest, TrapHitsWithinHalfASecondGiveOneShake) {
    crowd->Shake();
    Seconds(0.3f);
    const Vector3 rest = camera->localPosition();
    crowd->Shake();
    Seconds(0.05f);
    EXPECT_EQ(camera->localPosition(), rest) << "a second shake started";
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
    EXPECT_NEAR(crowd->cameraTarget->position().z - marker.z, 10, 0.01f);
    EXPECT_EQ(crowd->centerTarget->position(), crowd->role->transform()->position() + Vector3(0, 3, 0));
    EXPECT_EQ(crowd->range->localPosition(),
              crowd->role->transform()->localPosition() + Vector3(0, 0.01f, 0));
}

TEST_F(CrowdTest, MemberLossesVibrateAtMostEveryTenthOfASecond) {
    HapticsDevice& device = HapticsDevice::Current();
    manager->EquipmentShake();
    Frames(3); // 0.05 s
    manager->EquipmentShake();
    EXPECT_EQ(device.count(HapticPattern::Default), 1);
    Seconds(0.2f);
    manager->EquipmentShake();
    EXPECT_EQ(device.count(HapticPattern::Default), 2);
}

// A finger on the screen, read by the game manager's own poll.
class FingerTest : public CrowdTest {
protected:
    void Finger(TouchPhase phase, float x) {
        Input::state().touches = {platform::Touch{0, {x, 500}, {0, 0}, phase}};
        Frames(1);
        Input::state().touches.clear();
    }
};

TEST_F(FingerTest, TouchInPrepareOnlyRecordsWhereItWas) {
    Finger(TouchPhase::Began, 300);
    EXPECT_EQ(manager->gp, GamePhase::Prepare);
    EXPECT_EQ(manager->startpos, Vector2(300, 500));
    EXPECT_FALSE(crowd->isMove);
}

TEST_F(FingerTest, PhasesFollowTheFingerAndTheStickMeasuresFromTheTouch) {
    manager->GameStart();
    EXPECT_EQ(manager->gp, GamePhase::Start);
    Finger(TouchPhase::Began, 540);
    EXPECT_EQ(manager->gp, GamePhase::Play);
    EXPECT_TRUE(crowd->isMove);

    const std::pair<float, float> stick[] = {
        {535, 0}, {534, 6.0f / 1075}, {540 + 1075, -1}, {1080 + 1075, -1}};
    for (auto [x, value] : stick) {
        Finger(TouchPhase::Moved, x);
        EXPECT_FLOAT_EQ(manager->GetRockerValue(), value) << "finger at " << x;
    }
    EXPECT_EQ(manager->GetRockerDirection(), Vector2(1, 0));

    Finger(TouchPhase::Canceled, 700);
    EXPECT_EQ(manager->gp, GamePhase::Play);
    Finger(TouchPhase::Ended, 700);
    EXPECT_EQ(manager->gp, GamePhase::Start);
    EXPECT_EQ(manager->GetRockerValue(), 0);
    EXPECT_EQ(manager->GetRockerDirection(), Vector2(0, 0));

    Finger(TouchPhase::Began, 100);
    EXPECT_EQ(manager->gp, GamePhase::Play);
    Finger(TouchPhase::Moved, 94);
    EXPECT_FLOAT_EQ(manager->GetRockerValue(), 6.0f / 1075);
}

TEST_F(FingerTest, StillFingerSteersByNothingAndADragMovesTheCrowd) {
    manager->GameStart();
    Finger(TouchPhase::Began, 540);
    Finger(TouchPhase::Stationary, 540);
    EXPECT_EQ(crowd->transform()->localPosition().x, 0);
    Finger(TouchPhase::Moved, 540 + 108); // a tenth of the screen: 2.5 units
    EXPECT_NEAR(crowd->transform()->localPosition().x, 2.5f, 1e-4f);
}

} // namespace
} // namespace crowd_test
