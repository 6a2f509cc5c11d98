// Where a point of the level shows in the main camera's picture: screen pixels from the lower left,
// which are also world positions under a canvas; z is the depth in front of the camera (negative
// behind it).
#pragma once

#include "platform/util/Math.h"

platform::Vector3 PicturePoint(const platform::Vector3& world);
