/*
 * Registers the character components and their two enumerations with the platform's registry,
 * which ties text names to C++ types and members. Each chain describes one component: Field binds
 * a name to a data member and Method binds a name to a member function. The compiler checks the
 * member pointers but not the texts, so a mistyped name still builds.
 */
#include "characters/CharacterComponents.h"

#include "characters/AnimationStatus.h"
#include "characters/Cohesion.h"
#include "characters/Equipment.h"
#include "characters/EquipmentControl.h"
#include "characters/RoleAnimationEvent.h"
#include "characters/RoleControl.h"
#include "characters/RoleType.h"
#include "platform/ComponentRegistry.h"

void RegisterCharacterComponents() {
    using platform::ComponentRegistry;
    // The texts keep the spelling the data uses, "Enermy" included; a corrected spelling here
    // would no longer match it.
    ComponentRegistry::RegisterEnum<RoleType>(
        {{"None", RoleType::None}, {"Player", RoleType::Player}, {"Enermy", RoleType::Enermy}});
    ComponentRegistry::RegisterEnum<AnimationStatus>({{"None", AnimationStatus::None},
                                                      {"Idle", AnimationStatus::Idle},
                                                      {"Run", AnimationStatus::Run},
                                                      {"Dance", AnimationStatus::Dance},
                                                      {"Attack", AnimationStatus::Attack}});
    ComponentRegistry::Register<RoleControl>("RoleControl")
        .Field("smokeFx", &RoleControl::smokeFx)
        .Field("roleType", &RoleControl::roleType)
        .Field("body", &RoleControl::body)
        .Field("dieFx", &RoleControl::dieFx)
        .Field("wear", &RoleControl::wear)
        .Field("EquipmentList", &RoleControl::EquipmentList)
        .Field("animationEvent", &RoleControl::animationEvent)
        .Field("finalMoveSpeed", &RoleControl::finalMoveSpeed);
    // The clip events of the animated model arrive through these two names.
    ComponentRegistry::Register<RoleAnimationEvent>("RoleAnimationEvent")
        .Method("AttackStart", &RoleAnimationEvent::AttackStart)
        .Method("AttackEnd", &RoleAnimationEvent::AttackEnd);
    ComponentRegistry::Register<Equipment>("Equipment")
        .Field("colliderFx", &Equipment::colliderFx)
        .Method("BePickUp", &Equipment::BePickUp);
    // Nothing to fill in from data: slot, rotation and delay are arguments of Hide.
    ComponentRegistry::Register<EquipmentControl>("EquipmentControl");
    ComponentRegistry::Register<Cohesion>("Cohesion").Field("interval", &Cohesion::interval);
}
