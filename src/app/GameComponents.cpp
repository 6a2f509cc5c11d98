#include "app/GameComponents.h"

#include "characters/CharacterComponents.h"
#include "flow/FlowComponents.h"
#include "level_objects/LevelObjectComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/physics/PhysicsComponents.h"

void RegisterGameComponents() {
    platform::RegisterPhysicsComponents();
    platform::RegisterAnimationComponents();
    RegisterFlowComponents();
    RegisterCharacterComponents();
    RegisterLevelObjectComponents();
}
