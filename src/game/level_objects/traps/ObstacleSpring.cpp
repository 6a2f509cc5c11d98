/*
 * Switches the child animator off in Awake and back on once a routine started in Start has waited
 * out the delay.
 */
#include "level_objects/traps/ObstacleSpring.h"

#include "platform/object/GameObject.h"

using namespace platform;

void ObstacleSpring::Awake() {
    m_animator = GetComponentInChildren<Animator>();
    if (m_animator) m_animator->SetEnabled(false);
}

void ObstacleSpring::Start() {
    StartRoutine(Release());
}

Routine ObstacleSpring::Release() {
    co_await WaitSeconds{delay};
    if (m_animator) m_animator->SetEnabled(true);
}
