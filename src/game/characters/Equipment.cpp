#include "characters/Equipment.h"

#include "platform/object/Transform.h"

using namespace platform;

void Equipment::Start() {
    if (colliderFx) colliderFx->SetActive(false);
}

void Equipment::BePickUp() {
    if (colliderFx) {
        // Moved out from under the pickup, so the effect plays on once the pickup is hidden.
        colliderFx->transform()->SetParent(transform()->parent(), true);
        colliderFx->SetActive(true);
    }
    gameObject()->SetActive(false);
}
