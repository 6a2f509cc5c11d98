// The main camera's smoothed follow of the crowd's camera marker, looking at its look marker.
// Lives on the main camera of a play scene; the crowd starts it and ends it.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/Transform.h"
#include "platform/util/Math.h"

class FixedFollowCamera : public platform::Component {
public:
    platform::Ref<platform::Transform> cameraTarget;
    platform::Ref<platform::Transform> lookTarget;
    bool freazeX = false, freazeY = false, freazeZ = false; // axes along which the camera stays put
    float smoothTime = 0.3f;
    float xVelocity = 0, yVelocity = 0, zVelocity = 0;
    platform::Vector3 offset{0, 0, 0};
    platform::Vector3 oldPosition{0, 0, 0};
    platform::Vector3 startPosition{0, 0, 0};
    bool isStart = false;

    void SetMessage(platform::Transform* cameraTarget, platform::Transform* lookTarget);
    void FollowEnd() { isStart = false; }
    void ResetPosition();
    void LateUpdate() override;
};
