// A floor button that springs the spike trap it sits under, once, when a player member steps on it.
#pragma once

#include "level_objects/traps/ObstacleSpike.h"
#include "platform/animation/Animator.h"
#include "platform/object/Component.h"

class TrapButton : public platform::Component {
public:
    platform::Ref<ObstacleSpike> spikeTrap; // the first found above the button at creation

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::Ref<platform::Animator> animator_;
};
