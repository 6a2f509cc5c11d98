// The character components and enumerations as templates and scenes name them.
#pragma once

// RoleControl, RoleAnimationEvent, Equipment, EquipmentControl, Cohesion and the enumerations
// RoleType and AnimationStatus; registering again changes nothing.
void RegisterCharacterComponents();
