/*
 * Ties the level-object classes to the names under which templates and scenes refer to them, along
 * with the fields that can be filled in and the operations that can be called by name. The public
 * function registers the camera components itself and hands the rest to two helpers, one for gates
 * and pickups, one for traps and obstacles. The strings are lookup keys, so renaming a C++ member
 * must leave its string alone unless the data that uses it changes too.
 */
#include "level_objects/LevelObjectComponents.h"

#include "level_objects/AddSpeed.h"
#include "level_objects/Coin.h"
#include "level_objects/FaceToCamera.h"
#include "level_objects/FixedFollowCamera.h"
#include "level_objects/FlyCoin.h"
#include "level_objects/GroundTurn.h"
#include "level_objects/Mutiple.h"
#include "level_objects/TreasureChest.h"
#include "level_objects/traps/GearControl.h"
#include "level_objects/traps/ObstacleCylindricalEvent.h"
#include "level_objects/traps/ObstacleSpike.h"
#include "level_objects/traps/ObstacleSpring.h"
#include "level_objects/traps/Rock.h"
#include "level_objects/traps/TrapButton.h"
#include "platform/scene/ComponentRegistry.h"

namespace {

void RegisterGatesAndPickups() {
    using platform::ComponentRegistry;
    // The factor comes from the level controller and the label is found at creation.
    ComponentRegistry::Register<Mutiple>("Mutiple").Method("Hide", &Mutiple::Hide);
    // Both fields are inherited from SpeedPad, which is a plain interface and not a component, so
    // they are registered through the class that is one.
    ComponentRegistry::Register<AddSpeed>("AddSpeed")
        .Field("duration", &AddSpeed::duration)
        .Field("addSpeedMul", &AddSpeed::addSpeedMul);
    // Coin checks both references before use, so a layout may leave either unset.
    ComponentRegistry::Register<Coin>("Coin").Field("coinObj", &Coin::coinObj).Field("coinFx", &Coin::coinFx);
    ComponentRegistry::Register<FlyCoin>("FlyCoin")
        .Field("startPos", &FlyCoin::startPos)
        .Field("range", &FlyCoin::range);
    ComponentRegistry::Register<TreasureChest>("TreasureChest")
        .Field("coinFx", &TreasureChest::coinFx)
        .Method("Show", &TreasureChest::Show);
}

void RegisterTrapsAndObstacles() {
    using platform::ComponentRegistry;
    // The operation is registered so that it can be started by name, without the caller knowing
    // the class.
    ComponentRegistry::Register<ObstacleSpike>("ObstacleSpike")
        .Field("isAuto", &ObstacleSpike::isAuto)
        .Method("TrapButtonOnClick", &ObstacleSpike::TrapButtonOnClick);
    ComponentRegistry::Register<TrapButton>("TrapButton");
    ComponentRegistry::Register<ObstacleSpring>("ObstacleSpring").Field("delay", &ObstacleSpring::delay);
    ComponentRegistry::Register<Rock>("Rock").Field("isFlip", &Rock::isFlip);
    ComponentRegistry::Register<GearControl>("GearControl")
        .Field("gear", &GearControl::gear)
        .Field("point1", &GearControl::point1)
        .Field("point2", &GearControl::point2)
        .Field("Speed", &GearControl::Speed);
    // Showing and hiding are two separate operations, so a caller working by name can time each on
    // its own.
    ComponentRegistry::Register<ObstacleCylindricalEvent>("ObstacleCylindricalEvent")
        .Field("smokeFx", &ObstacleCylindricalEvent::smokeFx)
        .Method("ShowFx", &ObstacleCylindricalEvent::ShowFx)
        .Method("HideFx", &ObstacleCylindricalEvent::HideFx);
    // The three nodes come from TurnVolumes. Hide can be reached by name here as well as through
    // that interface.
    ComponentRegistry::Register<GroundTurn>("GroundTurn")
        .Field("leftTurn", &GroundTurn::leftTurn)
        .Field("rightTurn", &GroundTurn::rightTurn)
        .Field("center", &GroundTurn::center)
        .Method("Hide", &GroundTurn::Hide);
}

} // namespace

void RegisterLevelObjectComponents() {
    using platform::ComponentRegistry;
    // Only the settings are listed. The velocities, offset and start flag are running state that
    // SetMessage and LateUpdate produce, so a cameraTarget filled in from a layout does not start
    // the follow by itself.
    ComponentRegistry::Register<FixedFollowCamera>("FixedFollowCamera")
        .Field("cameraTarget", &FixedFollowCamera::cameraTarget)
        .Field("lookTarget", &FixedFollowCamera::lookTarget)
        .Field("freazeX", &FixedFollowCamera::freazeX)
        .Field("freazeY", &FixedFollowCamera::freazeY)
        .Field("freazeZ", &FixedFollowCamera::freazeZ)
        .Field("smoothTime", &FixedFollowCamera::smoothTime);
    ComponentRegistry::Register<FaceToCamera>("FaceToCamera");
    RegisterGatesAndPickups();
    RegisterTrapsAndObstacles();
}
