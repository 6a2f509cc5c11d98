// The base of the contact volumes (SphereCollider, BoxCollider and CapsuleCollider in Shapes.h). A
// collider is in the physics world while it is enabled on an active object; it moves with the nearest
// Rigidbody on its object or an ancestor, and is static without one. Its fields are read at each
// physics sync (before every physics step, or at Physics::SyncTransforms), where a changed shape,
// trigger flag, layer or world scale rebuilds its body.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

#include <array>
#include <memory>

class btCollisionShape;

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// A sphere swept along a segment in the collider's own frame, centred on its centre: spheres have
// no spine, capsules one along their axis. Sizes in world units.
struct RoundShape {
    float radius = 0;
    float halfSpine = 0; // from the centre to either cap's centre
    int axis = 1;        // 0, 1, 2: x, y, z
};

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0}; // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
};

class Collider : public Component {
public:
    Vector3 center{0, 0, 0}; // in the transform's local space
    bool isTrigger = false;

    ~Collider() override;
    void OnEnable() final;
    void OnDisable() final;

    // The rigid body this collider moves with (on its object or an ancestor), or nullptr.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the collider as of the last physics sync; a point at the transform's
    // position while the collider is not in the world.
    Bounds bounds() const;

    // The shape in world units for the transform's world scale (each component taken positive).
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // The subclass' dimensions, compared at each sync to see whether the shape must be rebuilt.
    virtual std::array<float, 4> ShapeSize() const = 0;
    // The shape as a swept sphere for the transform's world scale; false for boxes.
    virtual bool Round(const Vector3& scale, RoundShape& out) const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
    ColliderProxy* proxy_ = nullptr; // owned by world_
};

} // namespace platform
