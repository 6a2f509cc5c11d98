// A simulated body: the colliders on its object and below it move with it. Dynamic bodies are
// moved by the simulation (their transform is written after every physics step); kinematic ones only
// by their transform or MovePosition/MoveRotation. The settings are read at each physics sync.
// The first collider registered under it carries the body (its shape gives the mass distribution);
// further colliders follow the body's transform as kinematic volumes, a step behind a move: they
// report contacts but push nothing. A body without a collider is not simulated.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

#include <optional>

namespace platform {

struct ColliderProxy;

// Per-axis locks, in world axes; the values are the usual engine's, so numbers in data keep meaning.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<int>(set) & static_cast<int>(flags)) != 0;
}

enum class ForceMode {
    Force = 0,          // newtons, over the next step
    Acceleration = 5,   // metres per second squared, over the next step, whatever the mass
    Impulse = 1,        // newton seconds, at once
    VelocityChange = 2, // metres per second, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0; // linear damping, per second
    float angularDrag = 0.05f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    void OnEnable() override;
    void OnDisable() override;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const; // radians per second
    void SetAngularVelocity(const Vector3& v);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // The body's pose as of the last physics step (the transform's until it has one).
    Vector3 position() const;
    Quaternion rotation() const;
    // Kinematic bodies sweep to the target in the next step, so what they pass through is reported;
    // dynamic bodies are placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();

    // Whether colliders attach to it now: enabled on an active object.
    bool live() const { return live_; }

private:
    friend class PhysicsWorld;
    friend class PlanarWorld;

    // Kept while there is no Bullet body, handed over when one is built and taken back when it goes.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    Vector3 pendingForce_{0, 0, 0}; // Force and Acceleration before a body exists, as a force
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    ColliderProxy* primary_ = nullptr; // the collider whose Bullet body this is; owned by the world
    bool live_ = false;
};

} // namespace platform
