// Scene queries and world settings. Queries see the colliders as the last physics sync left them
// (every fixed step syncs; SyncTransforms brings in transform edits made since) and only enabled
// colliders of active objects. Both ray casts and overlaps see trigger volumes unless told not to.
#pragma once

#include "platform/physics/LayerMask.h"
#include "platform/util/Math.h"

#include <limits>
#include <vector>

namespace platform {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Valid for the frame it was made in; keep a Ref to hold on to the collider.
struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr; // the rigid body's when there is one, else the collider's
};

namespace Physics {

inline constexpr int kAllLayers = -1;
inline constexpr int kDefaultRaycastLayers = ~(1 << LayerMask::kIgnoreRaycastLayer);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The nearest collider along the ray; one that contains the origin is passed through.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
             int layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every collider touching or inside the sphere: Bullet's colliders in its tree's order, then the
// gliding bodies in the order they were registered (gaps refilled from the end). Careful: the list
// is the world's own buffer, so it is valid only until the next overlap query; copy it to keep it.
const std::vector<Collider*>&
OverlapSphere(const Vector3& center, float radius, int layerMask = kAllLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

void SyncTransforms();

Vector3 gravity();
void SetGravity(const Vector3& gravity);
// What QueryTriggerInteraction::UseGlobal means; on by default.
bool queriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

} // namespace Physics

} // namespace platform
