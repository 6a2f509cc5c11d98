// Keeps a flat label or sprite in the world turned the way the main camera is turned.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/Transform.h"

class FaceToCamera : public platform::Component {
public:
    void LateUpdate() override;

private:
    platform::Ref<platform::Transform> camera_; // found once, again only if it goes
};
