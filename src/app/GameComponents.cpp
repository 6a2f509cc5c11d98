#include "app/GameComponents.h"

#include "characters/CharacterComponents.h"
#include "flow/FlowComponents.h"
#include "level_objects/LevelObjectComponents.h"
#include "crowd/CrowdComponents.h"
#include "platform/SceneComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/widgets/WidgetComponents.h"
#include "ui/UIComponents.h"

void RegisterGameComponents() {
    platform::RegisterSceneComponents();
    platform::RegisterPhysicsComponents();
    platform::RegisterAnimationComponents();
    RegisterFlowComponents();
    RegisterCharacterComponents();
    RegisterCrowdComponents();
    RegisterLevelObjectComponents();
    platform::RegisterWidgetComponents();
    RegisterUIComponents();
}
