// The cylinder obstacle's smoke, shown and hidden by events of the obstacle's own animation.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

class ObstacleCylindricalEvent : public platform::Component {
public:
    platform::Ref<platform::GameObject> smokeFx;

    void Start() override;

    void ShowFx();
    void HideFx();
};
