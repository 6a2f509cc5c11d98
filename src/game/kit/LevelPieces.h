// What a character needs of the pieces it touches that live above it in the layers: the level
// objects implement these interfaces next to platform::Component and the boss derives from BossTarget,
// so a character finds them with GetComponent<T>() without knowing their classes. The level
// controller is reached through LevelJudge, or by its registered operations (CallInParents).
#pragma once

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

#include <string_view>

// A multiplier door (tag "Multiple"): its factor on the first call, 0 on every later one.
class MultiplierDoor {
public:
    virtual ~MultiplierDoor() = default;
    virtual int GetMutiple() = 0;
};

// A speed pad (tag "AddSpeed"): how long and how much extra speed it gives.
class SpeedPad {
public:
    virtual ~SpeedPad() = default;
    float duration = 3;       // seconds
    float addSpeedMul = 0.5f; // extra speed, as a share of the normal one
};

// A ground turn: the holder of its "+90Collider" and "-90Collider" volumes. Hide switches both off.
class TurnVolumes {
public:
    virtual ~TurnVolumes() = default;
    platform::Ref<platform::Transform> leftTurn;
    platform::Ref<platform::Transform> rightTurn;
    platform::Ref<platform::Transform> center;
    virtual void Hide() = 0;
};

// The boss as its chargers see it: alive or not, and taking damage. A component, so that a charging
// character can hold it by Ref across frames; the boss component derives from it.
class BossTarget : public platform::Component {
public:
    bool isDie = false;
    virtual void Harm(float damage) = 0;
};

// Runs the named operation on the first component that has one, searching `from` and then its
// ancestors; false when none has it.
bool CallInParents(platform::GameObject& from, std::string_view operation);
