/*
 * Drives the boss's animations as a loop: the end of each attack clip picks the next trigger, and
 * the strike in between opens the weapon's contact volume. Death and victory only set flags and
 * clear waiting attack triggers; the next choice then plays "Die" or "Dance".
 */
#include "characters/boss/BoosAnimationEvent.h"

#include "characters/boss/BossWeapon.h"
#include "characters/boss/EnermyBoss.h"
#include "kit/GameAudio.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/util/Random.h"

using namespace platform;

namespace {
std::string AttackTrigger(int id) {
    return "Atk" + std::to_string(id);
}
} // namespace

void BoosAnimationEvent::Awake() {
    animator_ = GetComponent<Animator>();
}

void BoosAnimationEvent::Start() {
    isCanAtk = true;
    parent = GetComponentInParent<EnermyBoss>();
    currentId = 0;
}

void BoosAnimationEvent::Trigger(const std::string& name) {
    if (animator_) animator_->SetTrigger(name);
}

void BoosAnimationEvent::RandomAtkAnimation() {
    // Death is tested before victory, so a boss with both flags set plays "Die".
    if (isDie) {
        Trigger("Die");
        return;
    }
    if (isDance) {
        Trigger("Dance");
        return;
    }
    if (GameAudio* audio = GameAudio::instance()) audio->Hit();
    // The same attack never plays twice in a row.
    atkAnimationIDs.clear();
    // After attack 2 the candidates are 1, 3 and 4. At the start `currentId` is 0, so all four are
    // open.
    for (int id = 1; id <= kAttackCount; ++id)
        if (id != currentId) atkAnimationIDs.push_back(id);
    currentId = atkAnimationIDs[Random::Range(0, static_cast<int>(atkAnimationIDs.size()))];
    Trigger(AttackTrigger(currentId));
}

void BoosAnimationEvent::AttackStart() {
    if (parent) {
        if (parent->attackCollider) parent->attackCollider->SetEnabled(true);
        // Each strike starts with a fresh kill count, so the limit applies per swing.
        if (parent->weapon) parent->weapon->ClearCount();
    }
    isCanAtk = false;
}

void BoosAnimationEvent::AttackEnd() {
    isCanAtk = true;
    // The volume is closed before the next choice, so contacts count only between strike and end.
    if (parent && parent->attackCollider) parent->attackCollider->SetEnabled(false);
    RandomAtkAnimation();
}

void BoosAnimationEvent::Dance() {
    isDance = true;
    ForgetQueuedAttacks();
}

void BoosAnimationEvent::Die() {
    isDie = true;
    ForgetQueuedAttacks();
}

void BoosAnimationEvent::ForgetQueuedAttacks() {
    if (!animator_) return;
    for (int id = 1; id <= kAttackCount; ++id)
        animator_->ResetTrigger(AttackTrigger(id));
}
