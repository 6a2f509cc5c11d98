// Keeps a flat label or sprite in the world turned the way the main camera is turned.
#pragma once

#include "platform/Component.h"

class FaceToCamera : public platform::Component {
public:
    void LateUpdate() override;
};
