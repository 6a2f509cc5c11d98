// The character components and enumerations as templates and scenes name them.
#pragma once

// The character and its parts, the enemy crowds and standing groups, the boss with its weapon, events
// and hit-point bar, and the enumerations RoleType and AnimationStatus; registering again changes
// nothing.
void RegisterCharacterComponents();
