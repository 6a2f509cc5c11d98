/*
 * Once a frame, switches the trail on during a speed-up outside a fight, and off otherwise.
 */
#include "crowd/SpeedPadTrail.h"

#include "crowd/PlayerGroupControl.h"

void SpeedPadTrail::Awake() {
    crowd_ = GetComponent<PlayerGroupControl>();
}

void SpeedPadTrail::LateUpdate() {
    if (!trail || !crowd_) return;
    const bool fast = crowd_->isAddSpeed && !crowd_->isFight;
    if (trail->activeSelf() != fast) trail->SetActive(fast);
}
