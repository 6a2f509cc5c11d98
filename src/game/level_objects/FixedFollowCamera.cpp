/*
 * Moves the camera towards a target with a separate damped spring for each axis, then turns it to
 * the look target. SetMessage has to come first: it records the start position and the offset that
 * LateUpdate maintains.
 */
#include "level_objects/FixedFollowCamera.h"

#include "platform/frame/Time.h"

using namespace platform;

void FixedFollowCamera::SetMessage(Transform* follow, Transform* look) {
    isStart = true;
    cameraTarget = follow;
    lookTarget = look;
    startPosition = transform()->position();
    // The present gap becomes the one to keep: camera at z -10 and target at 0 give -10, so a
    // target at 5 draws the camera to -5.
    if (follow) offset = startPosition - follow->position();
}

void FixedFollowCamera::ResetPosition() {
    transform()->SetPosition(startPosition);
}

void FixedFollowCamera::LateUpdate() {
    if (!isStart || !cameraTarget) return;
    oldPosition = transform()->position();
    const Vector3 goal = cameraTarget->position() + offset;
    const float dt = Time::deltaTime();
    // Unlimited speed: the spring alone shapes the follow.
    constexpr float kNoSpeedLimit = 1e30f;
    // The velocity members carry each spring's speed from frame to frame; a frozen axis keeps the
    // position just read.
    if (!freazeX) oldPosition.x = SmoothDamp(oldPosition.x, goal.x, xVelocity, smoothTime, kNoSpeedLimit, dt);
    if (!freazeY) oldPosition.y = SmoothDamp(oldPosition.y, goal.y, yVelocity, smoothTime, kNoSpeedLimit, dt);
    if (!freazeZ) oldPosition.z = SmoothDamp(oldPosition.z, goal.z, zVelocity, smoothTime, kNoSpeedLimit, dt);
    transform()->SetPosition(oldPosition);
    if (lookTarget) transform()->LookAt(lookTarget->position());
}
