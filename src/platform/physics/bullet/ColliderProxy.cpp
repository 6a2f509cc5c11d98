/*
 * Rigidbody settings and collider state are translated into Bullet's terms: poses, axis factors,
 * damping, mass, and the flags that decide which pairs may meet. ApplyBodySettings compares the
 * component with the values last stored in the proxy and passes on only the differences, unless
 * told to apply all. FlagsOf builds the bits that CanInteract tests.
 */
#include "platform/physics/bullet/ColliderProxy.h"

#include "platform/frame/Time.h"
#include "platform/object/Transform.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/util/Log.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

constexpr float kSmallestMass = 1e-7f;

// The engine's drag takes 1 - drag * dt off the velocity each step; Bullet multiplies it by
// (1 - damping)^dt.
float BulletDamping(float drag) {
    // For drag 2 and a step of 0.02, kept is 0.96 and the damping 1 - 0.96^50, about 0.87;
    // Bullet's (1 - 0.87)^0.02 then gives 0.96 again. Once drag * dt reaches 1 the damping is 1, a
    // full stop.
    const float dt = Time::fixedDeltaTime();
    if (!(drag > 0) || !(dt > 0)) return 0;
    const float kept = std::max(1.0f - drag * dt, 0.0f);
    return std::clamp(1.0f - std::pow(kept, 1.0f / dt), 0.0f, 1.0f);
}

} // namespace

// Pairs in which either side is not a collider pass. A trigger needs a rigidbody on at least one
// side, so a kinematic trigger meets a static collider; solid pairs need a dynamic side, so two
// kinematic ones do not meet. Body number 0 means no body and matches nothing.
bool CanInteract(int flagsA, int bodyA, int flagsB, int bodyB) {
    if (!(flagsA & flagsB & BodyFlag::IsCollider)) return true;
    // Colliders of one rigid body never meet.
    if (bodyA != 0 && bodyA == bodyB) return false;
    const int either = flagsA | flagsB;
    if (either & BodyFlag::Trigger) return (either & BodyFlag::HasRigidbody) != 0;
    return (either & BodyFlag::Dynamic) != 0;
}

// Relies on each object carrying its flags in the user index and its body number in the second
// one.
bool CanInteract(const btCollisionObject& a, const btCollisionObject& b) {
    return CanInteract(a.getUserIndex(), a.getUserIndex2(), b.getUserIndex(), b.getUserIndex2());
}

int FlagsOf(const ColliderProxy& proxy) {
    int flags = BodyFlag::IsCollider | (proxy.trigger ? BodyFlag::Trigger : 0);
    if (proxy.kind != ColliderProxy::Kind::Static) flags |= BodyFlag::HasRigidbody;
    if (proxy.kind != ColliderProxy::Kind::Static && !proxy.kinematic) flags |= BodyFlag::Dynamic;
    return flags;
}

// Null for static and planar proxies, which callers use to tell them apart from Bullet bodies.
btRigidBody* ColliderProxy::rigidBody() const {
    return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
}

btTransform ColliderPose(const Collider& collider) {
    const Transform& t = *collider.transform();
    // The pose holds position and rotation only, so the scale has to be built into the shape.
    return ToBullet(t.TransformPoint(collider.center), t.rotation());
}

btTransform WorldPose(const Transform& transform) {
    return ToBullet(transform.position(), transform.rotation());
}

btVector3 LinearFactor(RigidbodyConstraints c) {
    using C = RigidbodyConstraints;
    // The factors are multiplied into vectors: FreezePositionY gives (1, 0, 1), FreezePosition
    // gives all zeros.
    return {HasAny(c, C::FreezePositionX) ? 0.0f : 1.0f, HasAny(c, C::FreezePositionY) ? 0.0f : 1.0f,
            HasAny(c, C::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    using C = RigidbodyConstraints;
    return {HasAny(c, C::FreezeRotationX) ? 0.0f : 1.0f, HasAny(c, C::FreezeRotationY) ? 0.0f : 1.0f,
            HasAny(c, C::FreezeRotationZ) ? 0.0f : 1.0f};
}

float UsableMass(const Rigidbody& body) {
    // Written so that NaN fails as well as zero, negative and too small masses.
    if (body.mass >= kSmallestMass) return body.mass;
    Log::Error("Rigidbody of '" + body.name() + "': mass " + std::to_string(body.mass) +
               " is not a positive number; using " + std::to_string(kSmallestMass));
    return kSmallestMass;
}

// The proxy must hold a Bullet body, as rigidBody() is dereferenced without a test.
void ApplyBodySettings(ColliderProxy& proxy, const Rigidbody& body, const btVector3& gravity, bool all) {
    btRigidBody& b = *proxy.rigidBody();
    bool changed = false;
    if (!proxy.kinematic && (all || body.mass != proxy.mass)) {
        changed = true;
        const float mass = UsableMass(body);
        btVector3 inertia(0, 0, 0);
        // Inertia depends on both shape and mass, so it is worked out again with each new mass;
        // updateInertiaTensor then carries it into world axes.
        proxy.shape->calculateLocalInertia(mass, inertia);
        b.setMassProps(mass, inertia);
        b.updateInertiaTensor();
        // Stores the mass as set, not the corrected one, so a zero mass is reported once and not
        // on each call.
        proxy.mass = body.mass;
    }
    if (all || body.drag != proxy.drag || body.angularDrag != proxy.angularDrag) {
        changed = true;
        b.setDamping(BulletDamping(body.drag), BulletDamping(body.angularDrag));
        proxy.drag = body.drag;
        proxy.angularDrag = body.angularDrag;
    }
    if (all || body.useGravity != proxy.useGravity) {
        changed = true;
        const int flags = b.getFlags();
        // Without the flag, adding the body to the world would give it the world's gravity again.
        b.setFlags(body.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
        b.setGravity(body.useGravity && !proxy.kinematic ? gravity : btVector3(0, 0, 0));
        proxy.useGravity = body.useGravity;
    }
    if (all || body.constraints != proxy.constraints) {
        changed = true;
        const btVector3 linear = LinearFactor(body.constraints), angular = AngularFactor(body.constraints);
        b.setLinearFactor(linear);
        b.setAngularFactor(angular);
        // The factors limit only later changes, so speed already present on a newly locked axis
        // would otherwise carry on.
        b.setLinearVelocity(b.getLinearVelocity() * linear);
        b.setAngularVelocity(b.getAngularVelocity() * angular);
        // Gyroscopic forces cost a step of their own for every body; one that cannot turn has none.
        const int flags = b.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        b.setFlags(angular.isZero() ? flags : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        proxy.constraints = body.constraints;
    }
    // Only after a change: waking the body on each call would never let it sleep.
    if (changed) b.activate();
}

} // namespace platform
