/*
 * Describes the characters, crowds, standing groups and boss to the platform's registry, so that
 * data can refer to types, fields, methods and enumeration values by text. Each chain belongs to
 * one component type and pairs a text with a member pointer. The compiler checks the pointer only;
 * the text is a contract with the templates and scenes. When a C++ member is renamed, its text
 * therefore has to stay as it is unless the data changes too.
 */
#include "characters/CharacterComponents.h"

#include "characters/AnimationStatus.h"
#include "characters/Equipment.h"
#include "characters/EquipmentControl.h"
#include "characters/RoleAnimationEvent.h"
#include "characters/RoleControl.h"
#include "characters/RoleType.h"
#include "characters/boss/BloodValueShow.h"
#include "characters/boss/BoosAnimationEvent.h"
#include "characters/boss/BossWeapon.h"
#include "characters/boss/EnermyBoss.h"
#include "characters/groups/Cohesion.h"
#include "characters/groups/EnermyGroup.h"
#include "characters/groups/RoleGroup.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterCharacterComponents() {
    using platform::ComponentRegistry;
    // "Enermy" is the spelling used throughout, in the text as well as in the enumerator; both
    // sides of the pair have to be kept in step with the data.
    ComponentRegistry::RegisterEnum<RoleType>(
        {{"None", RoleType::None}, {"Player", RoleType::Player}, {"Enermy", RoleType::Enermy}});
    // The five pairs cover the values 0 to 4 of AnimationStatus; a value added to the enumeration
    // has no text name until it gets a pair here.
    ComponentRegistry::RegisterEnum<AnimationStatus>({{"None", AnimationStatus::None},
                                                      {"Idle", AnimationStatus::Idle},
                                                      {"Run", AnimationStatus::Run},
                                                      {"Dance", AnimationStatus::Dance},
                                                      {"Attack", AnimationStatus::Attack}});
    // Only members in this chain get a name for data to set. State that changes during play, such
    // as isDrop, isUpDown and DropPos, is left out and is managed by the code alone.
    ComponentRegistry::Register<RoleControl>("RoleControl")
        .Field("smokeFx", &RoleControl::smokeFx)
        .Field("roleType", &RoleControl::roleType)
        .Field("body", &RoleControl::body)
        .Field("dieFx", &RoleControl::dieFx)
        .Field("wear", &RoleControl::wear)
        .Field("EquipmentList", &RoleControl::EquipmentList)
        .Field("lookItems", &RoleControl::lookItems)
        .Field("animationEvent", &RoleControl::animationEvent)
        .Field("finalMoveSpeed", &RoleControl::finalMoveSpeed);
    // The methods are named for the clip events. The flag they switch, isCanAtk, is not
    // registered, and Start sets it to true in any case.
    ComponentRegistry::Register<RoleAnimationEvent>("RoleAnimationEvent")
        .Method("AttackStart", &RoleAnimationEvent::AttackStart)
        .Method("AttackEnd", &RoleAnimationEvent::AttackEnd);
    // The effect is optional: Start and BePickUp both test colliderFx, so a pickup without one is
    // still hidden when taken.
    ComponentRegistry::Register<Equipment>("Equipment")
        .Field("colliderFx", &Equipment::colliderFx)
        .Method("BePickUp", &Equipment::BePickUp);
    // This component is added to an item during play and gets its values as arguments of Hide, so
    // it has no fields to name.
    ComponentRegistry::Register<EquipmentControl>("EquipmentControl");
    // EnermyBoss has an "interval" as well; the two do not clash, because each name is bound
    // within its own component's chain.
    ComponentRegistry::Register<Cohesion>("Cohesion").Field("interval", &Cohesion::interval);
    // The enemy crowd exposes its steps as methods besides its settings, so they can be reached by
    // name as well as from C++.
    ComponentRegistry::Register<EnermyGroup>("EnermyGroup")
        .Field("roleMesh", &EnermyGroup::roleMesh)
        .Field("groupMaterial", &EnermyGroup::groupMaterial)
        .Field("groupType", &EnermyGroup::groupType)
        .Field("dieFx", &EnermyGroup::dieFx)
        .Field("numbers", &EnermyGroup::numbers)
        .Field("createRange", &EnermyGroup::createRange)
        .Field("enermyCount", &EnermyGroup::enermyCount)
        .Field("range", &EnermyGroup::range)
        .Method("Spawner", &EnermyGroup::Spawner)
        .Method("StartFight", &EnermyGroup::StartFight)
        .Method("Victory", &EnermyGroup::Victory)
        .Method("ResetTimeScale", &EnermyGroup::ResetTimeScale)
        .Method("GameStart", &EnermyGroup::GameStart);
    // A standing group offers settings only; no method of it is named here.
    ComponentRegistry::Register<RoleGroup>("RoleGroup")
        .Field("roleMesh", &RoleGroup::roleMesh)
        .Field("roleMaterial", &RoleGroup::roleMaterial)
        .Field("range", &RoleGroup::range)
        .Field("count", &RoleGroup::count);
    // Flags such as ismove and isFindPlayer are named along with the tuning values, so data can
    // give them a starting value. "Victroy" repeats the member's own spelling, and a call by name
    // has to use exactly these letters.
    ComponentRegistry::Register<EnermyBoss>("EnermyBoss")
        .Field("valueShow", &EnermyBoss::valueShow)
        .Field("bloodCanvas", &EnermyBoss::bloodCanvas)
        .Field("atkRange", &EnermyBoss::atkRange)
        .Field("moveSpeed", &EnermyBoss::moveSpeed)
        .Field("animationEvent", &EnermyBoss::animationEvent)
        .Field("weapon", &EnermyBoss::weapon)
        .Field("ismove", &EnermyBoss::ismove)
        .Field("isFindPlayer", &EnermyBoss::isFindPlayer)
        .Field("attackCollider", &EnermyBoss::attackCollider)
        .Field("searchInterval", &EnermyBoss::searchInterval)
        .Field("interval", &EnermyBoss::interval)
        .Field("animator", &EnermyBoss::animator)
        .Method("Victroy", &EnermyBoss::Victroy)
        .Method("Animation_Attack", &EnermyBoss::Animation_Attack)
        .Method("Animation_Dance", &EnermyBoss::Animation_Dance)
        .Method("Animation_Death", &EnermyBoss::Animation_Death)
        .Method("Animation_Move", &EnermyBoss::Animation_Move);
    // AttackStart and AttackEnd carry the same texts as in RoleAnimationEvent but are bound to
    // this type's own methods.
    ComponentRegistry::Register<BoosAnimationEvent>("BoosAnimationEvent")
        .Method("RandomAtkAnimation", &BoosAnimationEvent::RandomAtkAnimation)
        .Method("AttackStart", &BoosAnimationEvent::AttackStart)
        .Method("AttackEnd", &BoosAnimationEvent::AttackEnd)
        .Method("Dance", &BoosAnimationEvent::Dance)
        .Method("Die", &BoosAnimationEvent::Die);
    ComponentRegistry::Register<BossWeapon>("BossWeapon")
        .Field("maxKillCount", &BossWeapon::maxKillCount)
        .Method("ClearCount", &BossWeapon::ClearCount);
    ComponentRegistry::Register<BloodValueShow>("BloodValueShow")
        .Field("bloodtext", &BloodValueShow::bloodtext)
        .Method("Show", &BloodValueShow::Show)
        .Method("Hide", &BloodValueShow::Hide);
}
