/*
 * Applies a repeated spreading force to one crowd member. OnEnable starts PushLoop, which calls
 * Push at once and again after each wait.
 */
#include "characters/groups/Cohesion.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {
constexpr float kReach = 100;
constexpr float kStrength = 0.3f;
constexpr float kTooClose = 0.01f;
} // namespace

void Cohesion::OnEnable() {
    StartRoutine(PushLoop());
}

Routine Cohesion::PushLoop() {
    while (true) {
        Push();
        co_await WaitSeconds{interval};
    }
}

Vector3 Cohesion::Push() {
    const Vector3 own = transform()->position();
    Vector3 sum{0, 0, 0};
    for (Collider* volume : Physics::OverlapSphere(own, kReach)) {
        GameObject* other = volume->gameObject();
        if (other == gameObject() || !other->CompareTag("Player")) continue;
        const Vector3 d = own - other->transform()->position();
        const float distance = Magnitude(d);
        // Dividing by the squared distance leaves a push of length 1/distance: a neighbour 2 units
        // away adds 0.5. Neighbours within 0.01 are left out, which also keeps the division away
        // from zero.
        if (distance > kTooClose) sum += d / (distance * distance);
    }
    Vector3 force = kStrength * sum;
    // Two successive reductions tame a dense crowd: 150 becomes 75, while 1200 becomes 600 and
    // then 60.
    if (Magnitude(force) > 100) {
        Log::Info("big force");
        force *= 0.5f;
    }
    if (Magnitude(force) > 500) {
        Log::Info("very big force");
        force /= 10.0f;
    }
    if (Magnitude(force) > 100) Log::Info("very very big");
    if (auto* body = GetComponent<Rigidbody>()) body->AddForce(force);
    return force;
}
