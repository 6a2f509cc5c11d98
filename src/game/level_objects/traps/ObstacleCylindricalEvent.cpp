/*
 * Switches the smoke object on and off, starting hidden; without one, nothing happens.
 */
#include "level_objects/traps/ObstacleCylindricalEvent.h"

void ObstacleCylindricalEvent::Start() {
    HideFx();
}

void ObstacleCylindricalEvent::ShowFx() {
    if (smokeFx) smokeFx->SetActive(true);
}

void ObstacleCylindricalEvent::HideFx() {
    if (smokeFx) smokeFx->SetActive(false);
}
