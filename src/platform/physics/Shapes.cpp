/*
 * Collider sizes and a world scale are turned into Bullet shapes, and distances from a point to
 * such shapes are measured. For spheres and capsules, CreateShape takes its numbers from Round, so
 * the Bullet shape and the RoundShape agree. Sizes pass through Positive, which keeps them above
 * zero.
 */
#include "platform/physics/Shapes.h"

#include "platform/physics/bullet/ColliderProxy.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Bullet misbehaves with degenerate shapes; a collapsed collider stays a speck.
constexpr float kSmallest = 1e-4f;

// The absolute value lets a mirroring scale give a normal size: -2 becomes 2, and 0 becomes 1e-4.
float Positive(float v) {
    return std::max(std::fabs(v), kSmallest);
}

} // namespace

bool SphereCollider::Round(const Vector3& scale, RoundShape& out) const {
    // A sphere is a round shape with no spine, so the axis has no effect on its form. Radius 0.5
    // at scale (1, 2, 3) gives 1.5.
    out = {Positive(radius * std::max({scale.x, scale.y, scale.z})), 0, 1};
    return true;
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    RoundShape round;
    Round(scale, round);
    return std::make_unique<btSphereShape>(round.radius);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    // Each axis is floored by itself: size 1 at scale (2, 1, 0) gives half extents (1, 0.5, 1e-4).
    const Vector3 half = size * scale * 0.5f;
    return std::make_unique<btBoxShape>(btVector3(Positive(half.x), Positive(half.y), Positive(half.z)));
}

bool CapsuleCollider::Round(const Vector3& scale, RoundShape& out) const {
    // Clamped because the axis indexes scale, and the enum may hold a number outside its names.
    const int axis = std::clamp(static_cast<int>(direction), 0, 2);
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    const float r = Positive(radius * across);
    // The caps are taken off the scaled height. Radius 0.5, height 2 along Y at scale (1, 3, 2)
    // gives r = 1 and a half spine of (6 - 2) / 2 = 2. A height below 2 * r leaves 0, a sphere.
    out = {r, std::max(height * scale[axis] - 2 * r, 0.0f) * 0.5f, axis};
    return true;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    RoundShape round;
    Round(scale, round);
    // Bullet's height is the distance between the two cap centres.
    const float between = 2 * round.halfSpine;
    switch (round.axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(round.radius, between);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(round.radius, between);
    default:
        return std::make_unique<btCapsuleShape>(round.radius, between);
    }
}

// The point must be in the shape's own frame, as no pose is applied. Points inside give 0, and
// shapes of other types give infinity, so they never count as near.
float DistanceToShape(const btCollisionShape& shape, const btVector3& p) {
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        return std::max(float(p.length()) - float(static_cast<const btSphereShape&>(shape).getRadius()),
                        0.0f);
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const btVector3 inside(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                               std::clamp(p.z(), -half.z(), half.z()));
        return float((p - inside).length());
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        const int axis = capsule.getUpAxis();
        btVector3 spine(0, 0, 0);
        // The nearest spine point turns the capsule into a sphere there: with half height 1 and
        // radius 0.5, the point (0, 3, 0) is 2 - 0.5 = 1.5 away.
        spine[axis] = std::clamp(p[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
        return std::max(float((p - spine).length()) - float(capsule.getRadius()), 0.0f);
    }
    default:
        return std::numeric_limits<float>::infinity();
    }
}

} // namespace platform
