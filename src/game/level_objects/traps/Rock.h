// A rock that rolls 30 units along the track and back, forever, with a fresh random spin each
// trip. Its first child marks where it touches the ground.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

class Rock : public platform::Component {
public:
    bool isFlip = false; // rolls toward +z when true, toward -z when false
    platform::Vector3 startPos{0, 0, 0};
    platform::Vector3 endPos{0, 0, 0};
    int temp = -1; // +1 or -1: the direction along z

    void Start() override;
    void OnCollisionStay(platform::Collision& collision) override;

private:
    platform::Routine Roll(float duration, float pause);
    platform::Routine Leg(platform::Vector3 from, platform::Vector3 to, float fromAngle, float toAngle,
                          float duration);
};
