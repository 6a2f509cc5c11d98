#include "app/GameComponents.h"

#include "flow/FlowComponents.h"
#include "level_objects/LevelObjectComponents.h"
#include "platform/animation/AnimationComponents.h"

void RegisterGameComponents() {
    platform::RegisterAnimationComponents();
    RegisterFlowComponents();
    RegisterLevelObjectComponents();
}
