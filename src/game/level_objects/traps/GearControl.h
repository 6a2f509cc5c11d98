// A gear that slides back and forth between two points at a steady speed, forever; the points may
// move, and the gear follows them.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/Transform.h"

class GearControl : public platform::Component {
public:
    platform::Ref<platform::Transform> gear;
    platform::Ref<platform::Transform> point1;
    platform::Ref<platform::Transform> point2;
    float Speed = 0; // units per second

    void Start() override;

private:
    platform::Routine Shuttle();
};
