// A spring whose animation starts after its own delay, so that springs side by side move out of step.
#pragma once

#include "platform/animation/Animator.h"
#include "platform/object/Component.h"

class ObstacleSpring : public platform::Component {
public:
    float delay = 0; // seconds
    platform::Ref<platform::Animator> m_animator;

    void Awake() override;
    void Start() override;

private:
    platform::Routine Release();
};
