// The three collider shapes. Sizes are in the transform's local units: the transform's world scale
// stretches them (a sphere by its largest axis, a capsule's radius by the larger of its two cross axes).
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    std::array<float, 4> ShapeSize() const override { return {radius, 0, 0, 0}; }
    bool Round(const Vector3& scale, RoundShape& out) const override;
};

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    std::array<float, 4> ShapeSize() const override { return {size.x, size.y, size.z, 0}; }
    bool Round(const Vector3&, RoundShape&) const override { return false; }
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f; // end to end, caps included; below 2 * radius the capsule is a sphere
    CapsuleDirection direction = CapsuleDirection::Y;

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    std::array<float, 4> ShapeSize() const override { return {radius, height, float(direction), 0}; }
    bool Round(const Vector3& scale, RoundShape& out) const override;
};

} // namespace platform
