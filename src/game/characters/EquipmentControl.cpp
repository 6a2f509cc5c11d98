/*
 * Ends an item's flight: Hide starts a timed routine, which later switches the item off and fixes
 * it back in its slot.
 */
#include "characters/EquipmentControl.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"

using namespace platform;

void EquipmentControl::Hide(Transform* slot, Vector3 startRotate, float delay) {
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    StartRoutine(ReturnToSlot(slot, startRotate, delay));
}

// The slot is held as a Ref across the wait, since it may be destroyed before the delay is over.
Routine EquipmentControl::ReturnToSlot(Ref<Transform> slot, Vector3 startRotate, float delay) {
    co_await WaitSeconds{delay};
    gameObject()->SetActive(false);
    // The parent comes first, because the local position and angles set next are relative to it.
    transform()->SetParent(slot.get(), true);
    transform()->SetLocalPosition(Vec3::zero);
    transform()->SetLocalEulerAngles(startRotate);
    // Only the flight needed them; the item is a plain part of the body again.
    if (auto* volume = GetComponent<SphereCollider>()) Destroy(volume);
    if (auto* body = GetComponent<Rigidbody>()) Destroy(body);
}
