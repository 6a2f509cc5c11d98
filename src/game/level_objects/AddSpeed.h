// A speed pad (tag "AddSpeed"): the crowd's lead reads its duration and speed-up on entry. The
// values come from the layout, per pad.
#pragma once

#include "kit/LevelPieces.h"
#include "platform/object/Component.h"

class AddSpeed : public platform::Component, public SpeedPad {};
