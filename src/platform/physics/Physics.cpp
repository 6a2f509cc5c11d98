/*
 * Answers ray casts and sphere overlaps by asking Bullet's world first and the planar world
 * second, then combining the two. A ray cast hands Bullet's nearest hit on to the planar search,
 * while an overlap appends both sets of results to one list. Bullet's candidates pass through
 * Eligible, which applies the layer mask and the trigger choice before any distance is measured.
 * The remaining functions forward to the current PhysicsWorld.
 */
#include "platform/physics/Physics.h"

#include "platform/object/GameObject.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/PhysicsWorld.h"
#include "platform/physics/grid/PlanarWorld.h"

#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace platform::Physics {
namespace {

bool HitsTriggers(const PhysicsWorld& world, QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::UseGlobal) return world.queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}

// Whether a query may see the object at all: one of ours, on a layer of the mask, and a trigger
// only when triggers count.
bool Eligible(const btBroadphaseProxy& proxy, int layerMask, bool hitTriggers) {
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    // The filter group is matched directly against the query's mask, so it has to carry the
    // object's layer bit.
    if (!ColliderOf(&object) || !(proxy.m_collisionFilterGroup & layerMask)) return false;
    return hitTriggers || !(object.getUserIndex() & BodyFlag::Trigger);
}

// Moves the point into the object's own space, so the shape can be measured there. Callers read a
// result above 0 as outside.
float DistanceTo(const btCollisionObject& object, const btVector3& point) {
    return DistanceToShape(*object.getCollisionShape(), object.getWorldTransform().invXform(point));
}

struct NearestRayHit final : btCollisionWorld::ClosestRayResultCallback {
    NearestRayHit(const btVector3& from, const btVector3& to, int mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    // An object around the origin has to be refused here, before its shape is tested, or it could
    // take the place of the nearest hit. A distance of exactly 0 counts as inside. This replaces
    // Bullet's own group and mask test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Eligible(*proxy, layerMask, hitTriggers)) return false;
        return DistanceTo(*static_cast<const btCollisionObject*>(proxy->m_clientObject), m_rayFromWorld) > 0;
    }
    int layerMask;
    bool hitTriggers;
};

struct SphereOverlap final : btBroadphaseAabbCallback {
    SphereOverlap(const btVector3& c, float r, int mask, bool triggers, std::vector<Collider*>& out)
        : center(c), radius(r), layerMask(mask), hitTriggers(triggers), found(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (!Eligible(*proxy, layerMask, hitTriggers)) return true;
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Candidates merely have bounds that meet the sphere's box. For radius 1, a point at (0.9,
        // 0.9, 0) from the centre is in the box but about 1.27 away, so the real distance decides;
        // exactly the radius still counts.
        if (DistanceTo(object, center) <= radius) found.push_back(ColliderOf(&object));
        return true;
    }
    btVector3 center;
    float radius;
    int layerMask;
    bool hitTriggers;
    std::vector<Collider*>& found;
};

// A ray of unbounded length ends where it has left every collider's bounds: Bullet needs an end
// point, and a huge one would cost the hit point its precision.
float UsefulLength(btDiscreteDynamicsWorld& world, const btVector3& origin, float maxDistance) {
    btVector3 lo, hi;
    world.getBroadphase()->getBroadphaseAabb(lo, hi);
    btVector3 reach = (origin - lo).absolute();
    reach.setMax((origin - hi).absolute());
    return std::min(maxDistance, float(reach.length()) + 1.0f);
}

} // namespace

// Returns false without touching hit when nothing is struck, so its old contents remain.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Current();
    const Vector3 unit = Normalized(direction);
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negative lengths.
    if (world.colliderCount() == 0 || unit == Vec3::zero || !(maxDistance > 0)) return false;
    const btVector3 from = ToBullet(origin);
    const float length = UsefulLength(world.bullet(), from, maxDistance);
    const btVector3 to = from + ToBullet(unit) * length;
    const bool hitTriggers = HitsTriggers(world, triggers);
    NearestRayHit result(from, to, layerMask, hitTriggers);
    world.bullet().rayTest(from, to, result);
    // The fraction is relative to the shortened ray, so it is scaled by length and not by
    // maxDistance. Infinity stands for no Bullet hit, leaving the planar search without a nearer
    // one to beat.
    float distance = result.hasHit() ? float(result.m_closestHitFraction) * length : kInfinity;
    btVector3 normal = result.m_hitNormalWorld;
    Collider* collider = result.hasHit() ? ColliderOf(result.m_collisionObject) : nullptr;
    // Gets the full maxDistance, since length was fitted to the bounds of Bullet's broadphase
    // alone. A collider returned here replaces Bullet's, and distance and normal are then read as
    // belonging to it.
    if (Collider* glider = world.planar().Raycast(from, ToBullet(unit), maxDistance, layerMask, hitTriggers,
                                                  distance, normal))
        collider = glider;
    if (!collider) return false;
    hit.point = FromBullet(from + ToBullet(unit) * distance);
    hit.normal = Normalized(FromBullet(normal));
    hit.distance = distance;
    hit.collider = collider;
    // The body may be null for a collider without one; the transform then comes from the collider
    // itself.
    hit.rigidbody = PhysicsWorld::ProxyOf(*collider)->body.get();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : collider->transform();
    return true;
}

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

const std::vector<Collider*>& OverlapSphere(const Vector3& center, float radius, int layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld& world = PhysicsWorld::Current();
    std::vector<Collider*>& found = world.overlapResults();
    // Cleared before the early return, so a refused query gives an empty list and not the previous
    // results.
    found.clear();
    // Radius 0 is allowed and finds the colliders that contain or touch the point; negative and
    // NaN radii find nothing.
    if (world.colliderCount() == 0 || !(radius >= 0)) return found;
    const btVector3 c = ToBullet(center);
    const btVector3 reach(radius, radius, radius);
    const bool hitTriggers = HitsTriggers(world, triggers);
    SphereOverlap overlap(c, radius, layerMask, hitTriggers, found);
    // The tree is searched with the box around the sphere, and SphereOverlap narrows that down to
    // the sphere.
    world.bullet().getBroadphase()->aabbTest(c - reach, c + reach, overlap);
    world.planar().Overlap(c, radius, layerMask, hitTriggers, found);
    return found;
}

void SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

Vector3 gravity() {
    return PhysicsWorld::Current().gravity();
}
void SetGravity(const Vector3& g) {
    PhysicsWorld::Current().SetGravity(g);
}
bool queriesHitTriggers() {
    return PhysicsWorld::Current().queriesHitTriggers;
}
// HitsTriggers reads this flag at each UseGlobal query, so a change counts from the next one;
// queries that pass Ignore or Collide are unaffected.
void SetQueriesHitTriggers(bool hit) {
    PhysicsWorld::Current().queriesHitTriggers = hit;
}

} // namespace platform::Physics
