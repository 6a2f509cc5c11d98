/*
 * Moves the rock by setting its transform every frame: Start fixes both ends of the path, then
 * Roll awaits one Leg out, one Leg back and a pause, in an endless loop. Collisions only place the
 * contact marker.
 */
#include "level_objects/traps/Rock.h"

#include "platform/frame/Time.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/util/Random.h"

using namespace platform;

namespace {
constexpr float kTravel = 30;
constexpr float kLegSeconds = 4;
constexpr float kPauseSeconds = 0.5f;
constexpr float kMinSpin = 200; // degrees per trip
constexpr float kMaxSpin = 360;
} // namespace

void Rock::Start() {
    temp = isFlip ? 1 : -1;
    startPos = transform()->position();
    endPos = startPos + Vector3{0, 0, kTravel * static_cast<float>(temp)};
    StartRoutine(Roll(kLegSeconds, kPauseSeconds));
}

Routine Rock::Roll(float duration, float pause) {
    for (;;) {
        // With temp at -1 the range runs from -200 to -360, so the spin's sign follows the
        // direction of travel.
        const float spin =
            Random::Range(kMinSpin * static_cast<float>(temp), kMaxSpin * static_cast<float>(temp));
        co_await Leg(startPos, endPos, 0, spin, duration);
        // Unwinds the same spin to 0, so the angle doesn't jump at the turn or when the next trip
        // draws a new spin.
        co_await Leg(endPos, startPos, spin, 0, duration);
        co_await WaitSeconds{pause};
    }
}

Routine Rock::Leg(Vector3 from, Vector3 to, float fromAngle, float toAngle, float duration) {
    float timer = 0;
    while (timer < duration) {
        // Advanced before the move, so the last step has t at 1 or more and lands exactly on the
        // end point.
        timer += Time::deltaTime();
        const float t = timer / duration; // Lerp stops it at 1
        transform()->SetPosition(Lerp(from, to, t));
        transform()->SetRotation(Euler(Lerp(fromAngle, toAngle, t), 0, 0));
        co_await EndOfFrame{};
    }
}

void Rock::OnCollisionStay(Collision& collision) {
    if (collision.contacts.empty() || transform()->childCount() == 0) return;
    if (!collision.collider || !collision.collider->CompareTag("Ground")) return;
    transform()->GetChild(0)->SetPosition(collision.contacts.front().point);
}
