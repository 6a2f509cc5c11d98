/*
 * Puts a collider into the current physics world on enable and takes it out on disable or
 * destruction, with world_ telling whether there is anything to leave. Bounds come from the proxy
 * tied to that registration, and the Collision accessors resolve the other side's object.
 */
#include "platform/physics/Collider.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/PhysicsWorld.h"
#include "platform/physics/grid/PlanarWorld.h"

namespace platform {

Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

// Leaving the world drops the collider's pairs without exit reports.
void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A body that is not live is passed over and the climb goes on, so a live one further up can
    // still be found.
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>(); body && body->live()) return body;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (!proxy_ || !proxy_->built) return {transform()->position(), Vec3::zero};
    if (proxy_->kind == ColliderProxy::Kind::Planar) return proxy_->planar->BoundsOf(*proxy_);
    btVector3 lo, hi;
    proxy_->shape->getAabb(proxy_->object->getWorldTransform(), lo, hi);
    // On one axis, lo 1 and hi 5 give centre 3 and extent 2.
    return {FromBullet((lo + hi) * 0.5f), FromBullet((hi - lo) * 0.5f)};
}

GameObject* Collision::gameObject() const {
    if (rigidbody) return rigidbody->gameObject();
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* object = gameObject();
    return object ? object->transform() : nullptr;
}

} // namespace platform
