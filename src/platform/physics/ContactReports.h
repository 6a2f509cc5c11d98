// Delivery of one step's contact reports to the components of the colliders' objects (and of their
// rigid body's object when that is an ancestor). Hooks may hide or destroy objects and switch
// colliders off meanwhile: whenever a collider has left the world since the last call (`departures`
// counts them), both colliders are resolved again, and a pair whose collider left is dropped without
// a word. Objects and components are only ever deleted at flush points, never during delivery.
#pragma once

#include "platform/physics/ContactTracker.h"

#include <cstdint>
#include <vector>

namespace platform {

struct Collision;

// `scratch` carries each collision stay's contacts; its storage is reused from call to call.
void DeliverReports(const ContactTracker& tracker, const std::vector<PairReport>& reports,
                    const uint64_t& departures, Collision& scratch);

} // namespace platform
