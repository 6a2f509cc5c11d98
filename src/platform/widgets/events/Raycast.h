// Which interface element is under a screen point: the graphic drawn last (topmost) among those
// that take pointers: raycast targets, active, enabled, under no group that lets pointers through,
// and containing the point (rotation and scale included).
#pragma once

#include "platform/util/Math.h"

namespace platform {

class Graphic;

Graphic* RaycastInterface(Vector2 screenPoint);

} // namespace platform
