/*
 * Disables the colliders on both turn nodes at once, so using one side also retires the other; an
 * unset side is skipped.
 */
#include "level_objects/GroundTurn.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"

using namespace platform;

void GroundTurn::Hide() {
    for (const Ref<Transform>& side : {leftTurn, rightTurn}) {
        if (!side) continue;
        for (Collider* volume : side->gameObject()->GetComponents<Collider>())
            volume->SetEnabled(false);
    }
}
