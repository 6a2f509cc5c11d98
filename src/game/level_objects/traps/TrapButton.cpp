/*
 * Passes a player's step on to the spike trap found above the button in Awake, with a tap sound
 * and a press animation. It works once, because the handler switches off the button's own
 * collider.
 */
#include "level_objects/traps/TrapButton.h"

#include "kit/GameAudio.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/util/Log.h"

using namespace platform;

void TrapButton::Awake() {
    spikeTrap = GetComponentInParent<ObstacleSpike>();
    if (!spikeTrap) Log::Error("trap button '" + name() + "' has no spike trap above it");
    animator_ = GetComponent<Animator>();
}

void TrapButton::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (GameAudio* audio = GameAudio::instance()) audio->Tap();
    // Without a trap the button still clicks and is used up.
    if (spikeTrap) spikeTrap->TrapButtonOnClick();
    // Off at once: members entering later in the same physics step are no longer told.
    if (Collider* volume = GetComponent<Collider>()) volume->SetEnabled(false);
    if (animator_) animator_->SetTrigger("Press");
}
