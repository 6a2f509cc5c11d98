// The cylinder obstacle's smoke, shown and hidden by events of the obstacle's own animation.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class ObstacleCylindricalEvent : public platform::Component {
public:
    platform::Ref<platform::GameObject> smokeFx;

    void Start() override;

    void ShowFx();
    void HideFx();
};
