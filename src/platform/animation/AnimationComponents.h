// The animation components as templates and scenes name them, with their fields.
#pragma once

namespace platform {

// Animator ("controller", "speed"); registering again changes nothing.
void RegisterAnimationComponents();

} // namespace platform
