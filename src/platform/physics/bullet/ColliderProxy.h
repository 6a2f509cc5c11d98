// The Bullet side of one registered collider: its shape and collision object, what they were built
// from and the pose last pushed. The PhysicsWorld owns it from the collider's registration to its
// unregistration; the collider and its rigid body point to it meanwhile.
#pragma once

#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/util/Math.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class btRigidBody;

namespace platform {

class PlanarWorld;
class Transform;

// A collision object the world makes carries: its Collider as user pointer, these flags as user
// index, its rigid body's id as user index 2 (0 for none) and the registration serial as user index 3.
namespace BodyFlag {
inline constexpr int Trigger = 1;
inline constexpr int HasRigidbody = 2; // dynamic or kinematic
inline constexpr int Dynamic = 4;
inline constexpr int IsCollider = 1 << 30; // the user pointer is a Collider
} // namespace BodyFlag

// Whether two colliders can report anything to each other (layers aside), from their flags and
// their rigid body ids (0 for none).
bool CanInteract(int flagsA, int bodyA, int flagsB, int bodyB);
bool CanInteract(const btCollisionObject& a, const btCollisionObject& b);

// The collider a Bullet object stands for, or nullptr for anything else.
inline Collider* ColliderOf(const btCollisionObject* object) {
    if (!object || !(object->getUserIndex() & BodyFlag::IsCollider)) return nullptr;
    return static_cast<Collider*>(object->getUserPointer());
}
inline uint32_t SerialOf(const btCollisionObject& object) {
    return static_cast<uint32_t>(object.getUserIndex3());
}

struct ColliderProxy {
    // Static: no rigid body. Body: carries its rigid body's btRigidBody. Follower: another collider
    // of a rigid body, moved along as a kinematic volume. Planar: carries a gliding rigid body, which
    // the PlanarWorld simulates instead of Bullet (no Bullet object).
    enum class Kind : uint8_t { Static, Body, Follower, Planar };

    Ref<Collider> collider;
    Ref<Rigidbody> body;
    // The same, for the hot loops: the collider unregisters before it goes, and a proxy is marked
    // stale before its rigid body goes.
    Collider* owner = nullptr;
    Transform* transform = nullptr; // the collider's
    Rigidbody* rigidbody = nullptr;
    uint32_t serial = 0;           // new at each registration, so a re-enabled collider starts new pairs
    uint32_t index = 0;            // in the world's registry
    uint32_t slot = 0;             // Kind::Planar: in the PlanarWorld's bodies
    PlanarWorld* planar = nullptr; // Kind::Planar
    Kind kind = Kind::Static;
    bool built = false;
    bool round = false;     // a sphere or capsule
    bool stale = false;     // rebuild at the next sync
    uint8_t stillSyncs = 0; // kinematic volumes: syncs in a row without a move
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // a btRigidBody for Kind::Body

    // What the Bullet object was built from.
    std::array<float, 4> size{};
    Vector3 center{0, 0, 0};
    Vector3 scale{1, 1, 1};
    bool trigger = false;
    bool kinematic = false;
    int layer = 0;
    const Transform* parent = nullptr;
    // The collider transform's world pose when last pushed.
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    // The Bullet object's pose in its rigid body's frame, and back (Kind::Body).
    btTransform offset = btTransform::getIdentity();
    btTransform offsetInverse = btTransform::getIdentity();
    // Where MovePosition/MoveRotation sent a kinematic body in this step; the transform follows after it.
    std::optional<Vector3> movedTo;
    std::optional<Quaternion> turnedTo;
    // The settings last given to the btRigidBody (Kind::Body).
    float mass = 0, drag = 0, angularDrag = 0;
    bool useGravity = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    btRigidBody* rigidBody() const;
    // Whether this collider carries its rigid body (in Bullet or in the PlanarWorld).
    bool carriesBody() const { return built && (kind == Kind::Body || kind == Kind::Planar); }
};

// The BodyFlag set of the collider as built.
int FlagsOf(const ColliderProxy& proxy);

// How far a point in the shape's own frame lies outside the shape (0 inside); unknown shapes are
// infinitely far.
float DistanceToShape(const btCollisionShape& shape, const btVector3& localPoint);

// Where Bullet holds a collider: at its centre, turned like its transform.
btTransform ColliderPose(const Collider& collider);
// A transform's world pose, scale aside.
btTransform WorldPose(const Transform& transform);
// What a lock leaves free: 1 per free axis, 0 per frozen one.
btVector3 LinearFactor(RigidbodyConstraints constraints);
btVector3 AngularFactor(RigidbodyConstraints constraints);
// The body's mass, or the smallest usable one (with an error line) when it is not a positive number.
float UsableMass(const Rigidbody& body);
// Gives the proxy's btRigidBody the rigid body's mass, damping, gravity and locks where they differ
// from what it was last given (all of them when `all`).
void ApplyBodySettings(ColliderProxy& proxy, const Rigidbody& body, const btVector3& gravity, bool all);

} // namespace platform
