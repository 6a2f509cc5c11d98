/*
 * Runs the registration of each engine and game module in turn, the widget types just ahead of the
 * game's own interface types. The runners call it once their Engine is built and before they load
 * a scene, so that the scene's components are known by then.
 */
#include "app/GameComponents.h"

#include "app/ServiceSeams.h"
#include "characters/CharacterComponents.h"
#include "crowd/CrowdComponents.h"
#include "flow/FlowComponents.h"
#include "level_objects/LevelObjectComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/SceneComponents.h"
#include "platform/widgets/WidgetComponents.h"
#include "services/ServiceComponents.h"
#include "ui/UIComponents.h"

void RegisterGameComponents() {
    platform::RegisterSceneComponents();
    platform::RegisterPhysicsComponents();
    platform::RegisterAnimationComponents();
    platform::RegisterAudioComponents();
    platform::RegisterRenderComponents();
    RegisterFlowComponents();
    RegisterCharacterComponents();
    RegisterCrowdComponents();
    RegisterLevelObjectComponents();
    platform::RegisterWidgetComponents();
    RegisterUIComponents();
    RegisterServiceComponents();
    // Adds no component type: it installs the ad seam for the screens and the toast handler for
    // the services.
    ConnectInterfaceAndServices();
}
