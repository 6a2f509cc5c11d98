// Where enemy crowds and standing groups put a new member: a random spot of their disc that keeps
// clear of the members already placed.
#pragma once

#include "platform/object/GameObject.h"
#include "platform/util/Math.h"

#include <vector>

class RoleControl;

// How many random spots are tried before the best one seen is taken. A free spot does not always
// exist (a standing group of two whose first member stands near the centre has none), so the search
// must stop somewhere; a crowd leaves so much room that this many tries practically never run out.
inline constexpr int kMaxPlacementTries = 1000;

// A world point (x, z) within `radius` of `center` (y is left to the caller) that lies at least
// `spacing` away horizontally from every listed member; when none turns up within
// kMaxPlacementTries, the tried spot farthest from its nearest member.
platform::Vector3 FindFreeSpot(const platform::Vector3& center, float radius, float spacing,
                               const std::vector<platform::Ref<RoleControl>>& members);
