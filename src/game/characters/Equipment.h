// An equipment pickup lying in the level (tag "Equipment"). Taking it leaves its effect playing where
// it lay; the pickup itself is hidden for the rest of the level.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

class Equipment : public platform::Component {
public:
    platform::Ref<platform::GameObject> colliderFx; // the pick-up effect, hidden until taken

    void Start() override;
    void BePickUp();
};
