/*
 * Velocity, force and pose calls go to whichever holder has the state at that moment: a
 * PlanarBody, a dynamic Bullet body, or the component's own fields. primary_ decides this and is
 * looked at again in each such call, because it may be null. MovePosition and MoveRotation only
 * store a target, and enabling or disabling only sets live_ and tells the physics world.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/object/GameObject.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/PhysicsWorld.h"
#include "platform/physics/grid/PlanarWorld.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace platform {
namespace {

// Includes kinematic bodies, unlike DynamicBodyOf, so sleeping and waking apply to them too.
btRigidBody* BodyOf(ColliderProxy* primary) {
    return primary ? primary->rigidBody() : nullptr;
}

// The Bullet body that takes velocity changes. Before there is one, or while Bullet still holds the
// body kinematic, changes wait in the component for the next sync.
btRigidBody* DynamicBodyOf(ColliderProxy* primary) {
    return primary && !primary->kinematic ? primary->rigidBody() : nullptr;
}

// The gliding body this is, when the PlanarWorld simulates it.
PlanarBody* PlanarOf(ColliderProxy* primary) {
    return primary && primary->kind == ColliderProxy::Kind::Planar ? &primary->planar->body(*primary)
                                                                   : nullptr;
}

} // namespace

void Rigidbody::OnEnable() {
    live_ = true;
    PhysicsWorld::Current().RigidbodyChanged(*this);
}

void Rigidbody::OnDisable() {
    // Cleared before the world is told, so live() already gives the new answer during
    // RigidbodyChanged.
    live_ = false;
    // The engine may be gone, or its physics may not be a PhysicsWorld, when this runs; then there
    // is nobody to tell.
    if (Engine* engine = Engine::CurrentOrNull())
        if (auto* world = dynamic_cast<PhysicsWorld*>(engine->physics())) world->RigidbodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    if (const PlanarBody* p = PlanarOf(primary_)) return FromBullet(p->velocity);
    if (const btRigidBody* b = DynamicBodyOf(primary_)) return FromBullet(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (PlanarBody* p = PlanarOf(primary_)) {
        p->velocity = ToBullet(v) * p->freeAxes;
        primary_->planar->Wake(*p);
    } else if (btRigidBody* b = DynamicBodyOf(primary_)) {
        // Bullet applies the linear factor to forces and impulses but not to a velocity set
        // directly, so locked axes are cleared here: with Y frozen, (1, 2, 3) becomes (1, 0, 3). A
        // sleeping body is not integrated, hence the activate().
        b->setLinearVelocity(ToBullet(v) * b->getLinearFactor());
        b->activate();
    } else {
        velocity_ = v;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (PlanarOf(primary_)) return Vec3::zero; // it cannot turn
    if (const btRigidBody* b = DynamicBodyOf(primary_)) return FromBullet(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& v) {
    if (PlanarOf(primary_)) return;
    if (btRigidBody* b = DynamicBodyOf(primary_)) {
        b->setAngularVelocity(ToBullet(v) * b->getAngularFactor());
        b->activate();
    } else {
        angularVelocity_ = v;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Tests the setting itself, not the proxy's flag, so forces are dropped as soon as isKinematic
    // is set, even before a sync.
    if (isKinematic) return;
    btRigidBody* b = DynamicBodyOf(primary_);
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
    if (PlanarBody* p = PlanarOf(primary_)) {
        // The massless modes are turned into a real force first, so the code below can treat all
        // modes alike: with invMass 0.5, a VelocityChange of 3 becomes 6, and 6 * 0.5 adds 3 to
        // the velocity.
        const btVector3 f = ToBullet(massless ? force / p->invMass : force) * p->freeAxes;
        if (atOnce)
            p->velocity += f * p->invMass;
        else
            p->force += f;
        primary_->planar->Wake(*p);
        return;
    }
    if (!b) {
        // Until the next sync builds a body: the mass is the one the body will get.
        const float m = mass > 0 ? mass : 1;
        // With mass 2, an Impulse of 6 adds 3 to velocity_, while an Acceleration of 6 is kept as
        // a force of 12.
        if (atOnce)
            velocity_ += massless ? force : force / m;
        else
            pendingForce_ += massless ? force * m : force;
        return;
    }
    // Zero inverse mass gives m = 0, so the massless modes add nothing instead of dividing by
    // zero.
    const float m = b->getInvMass() > 0 ? 1 / b->getInvMass() : 0;
    const btVector3 f = ToBullet(massless ? force * m : force);
    if (atOnce)
        b->applyCentralImpulse(f);
    else
        b->applyCentralForce(f);
    b->activate();
}

Vector3 Rigidbody::position() const {
    if (const PlanarBody* p = PlanarOf(primary_)) return FromBullet(p->center - p->offset);
    // The Bullet body sits at the collider's pose; offsetInverse leads back from there to the
    // object's own.
    if (const ColliderProxy* p = primary_)
        if (const btRigidBody* b = p->rigidBody())
            return FromBullet((b->getWorldTransform() * p->offsetInverse).getOrigin());
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    // A planar body has no btRigidBody, so it ends at the transform's rotation.
    if (const ColliderProxy* p = primary_)
        if (const btRigidBody* b = p->rigidBody())
            return FromBullet((b->getWorldTransform() * p->offsetInverse).getRotation());
    return transform()->rotation();
}

// Only remembers the target: position() keeps its old answer, and a second call before the target
// is used replaces the first.
void Rigidbody::MovePosition(const Vector3& position) {
    movePosition_ = position;
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    moveRotation_ = rotation;
}

bool Rigidbody::IsSleeping() const {
    if (const PlanarBody* p = PlanarOf(primary_)) return !p->awake;
    const btRigidBody* b = BodyOf(primary_);
    return b && !b->isActive();
}

void Rigidbody::WakeUp() {
    if (PlanarBody* p = PlanarOf(primary_)) return primary_->planar->Wake(*p);
    // Bullet ignores a plain activate() on static and kinematic bodies; true forces it.
    if (btRigidBody* b = BodyOf(primary_)) b->activate(true);
}

} // namespace platform
