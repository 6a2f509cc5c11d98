// What OnCollisionStay receives: the other collider and this step's contact points. The pointers are
// valid during the call only; keep a Ref to hold on to anything.
#pragma once

#include "platform/util/Math.h"

#include <vector>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;        // midway between the two surfaces
    Vector3 normal;       // from the other collider toward this one
    float separation = 0; // negative while the colliders interpenetrate
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;   // the other collider
    Rigidbody* rigidbody = nullptr; // the other collider's rigid body, if it has one
    std::vector<ContactPoint> contacts;

    // The other side's rigid body object if it has one, else the other collider's object.
    GameObject* gameObject() const;
    Transform* transform() const;
};

} // namespace platform
