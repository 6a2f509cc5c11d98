// The animation state a character believes it is in; guards the operations that change it.
#pragma once

enum class AnimationStatus { None = 0, Idle = 1, Run = 2, Dance = 3, Attack = 4 };
