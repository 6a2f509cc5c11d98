// Added to an equipment item knocked off a character: lets the item fly for a while, then puts it
// back, hidden, in its slot on the character, without the physics pieces it was given to fly.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/Transform.h"
#include "platform/util/Math.h"

class EquipmentControl : public platform::Component {
public:
    void Hide(platform::Transform* slot, platform::Vector3 startRotate, float delay);

private:
    platform::Routine ReturnToSlot(platform::Ref<platform::Transform> slot, platform::Vector3 startRotate,
                                   float delay);
};
