/*
 * Drives the boss from the finale to its death or dance. StartAction sets off two independent
 * things: a delayed first swing, and a routine that polls for a player member and sets
 * isFindPlayer, which lets FixedUpdate run the attack timer. Damage enters through Harm, which
 * redraws both bars and on the killing blow goes through Death to the level's Victory.
 * InitBossValue has to come before Harm, because HP starts at 0 and the first hit would otherwise
 * kill.
 */
#include "characters/boss/EnermyBoss.h"

#include "characters/boss/BloodValueShow.h"
#include "characters/boss/BoosAnimationEvent.h"
#include "characters/boss/BossWeapon.h"
#include "kit/LevelJudge.h"
#include "kit/PlayDisplay.h"
#include "platform/animation/Animator.h"
#include "platform/frame/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/util/Math.h"

#include <algorithm>

using namespace platform;

namespace {
constexpr float kFirstSwingDelay = 0.2f;
constexpr float kDanceDelay = 0.5f;
constexpr int kLeastAttackers = 20;
constexpr const char* kOwnVolumeTag = "EnermyBoss";
} // namespace

void EnermyBoss::Awake() {
    level = GetComponentInParent<LevelJudge>();
    if (attackCollider) attackCollider->SetEnabled(false);
}

void EnermyBoss::Start() {
    if (PlayDisplay* display = PlayDisplay::Current()) blood = display->BossBlood();
}

void EnermyBoss::InitBossValue(const BossData& curboss) {
    HP = curboss.HP;
    // Not the weapon's own default: from here on only the members' charges kill them.
    if (weapon) weapon->SetMaxKill(0);
    maxHP = HP;
    if (valueShow) valueShow->UpdateBlood(HP, HP, isShowDecimal);
}

void EnermyBoss::StartAction(bool isMove) {
    if (isOver) return;
    if (blood) blood->Show();
    Invoke(&EnermyBoss::Animation_Attack, kFirstSwingDelay, "Animation_Attack");
    StartRoutine(SearchPlayer());
}

Routine EnermyBoss::SearchPlayer() {
    while (!isFindPlayer) {
        // Walking ends in the same step in which the attack timer is released. With the default
        // values the loop's last wait (0.2 s) is over before the timer (0.5 s) can lead to Attack
        // clearing isFindPlayer.
        if (NearestPlayer()) {
            ismove = false;
            isFindPlayer = true;
        }
        co_await WaitSeconds{searchInterval};
    }
}

Transform* EnermyBoss::NearestPlayer() const {
    const Vector3 from = transform()->position();
    Transform* nearest = nullptr;
    float best = 0;
    for (Collider* volume : Physics::OverlapSphere(from, atkRange)) {
        if (!volume->gameObject()->CompareTag("Player")) continue;
        Transform* node = volume->transform();
        const float d = Distance(node->position(), from);
        // best means nothing until a member is found, so the first one is taken whatever its
        // distance.
        if (!nearest || d < best) {
            nearest = node;
            best = d;
        }
    }
    return nearest;
}

void EnermyBoss::FixedUpdate() {
    if (isOver || isDie) return;
    const float step = Time::deltaTime(); // the physics step inside FixedUpdate
    if (ismove)
        transform()->SetPosition(transform()->position() + transform()->forward() * (moveSpeed * step));
    if (!isFindPlayer || !animationEvent || !animationEvent->isCanAtk) return;
    timer += step;
    // The timer restarts from 0 and drops the overshoot: with interval 0.5 and steps of 0.2,
    // Attack comes after 0.6 s.
    if (timer > interval) {
        timer = 0;
        Attack();
    }
}

void EnermyBoss::Attack() {
    const bool found = NearestPlayer() != nullptr;
    if (animationEvent) animationEvent->AttackStart();
    // The search has ended already, so the timer stays stopped; the clips' swings go on.
    if (!found) isFindPlayer = false;
}

void EnermyBoss::Harm(float damage) {
    if (isDie) return;
    HP -= damage;
    if (blood) blood->UpdateBlood(maxHP, HP, isShowDecimal);
    if (valueShow) valueShow->UpdateBlood(maxHP, HP, isShowDecimal);
    if (HP > 0) return;
    // Set before Death, so that a further hit stops at the first check and the victory is reported
    // once.
    isDie = true;
    // Death can fall in the middle of a swing, while the weapon's volume is on.
    if (attackCollider) attackCollider->SetEnabled(false);
    Death();
}

void EnermyBoss::Death() {
    Animation_Death();
    if (bloodCanvas) bloodCanvas->SetActive(false);
    // No further charger may touch it.
    for (Collider* volume : gameObject()->GetComponentsInChildren<Collider>())
        if (volume->gameObject()->CompareTag(kOwnVolumeTag)) volume->SetEnabled(false);
    if (level) level->Victory();
}

// Stops the timer and the walking, but Harm still counts, so the boss can die before the delayed
// dance; Animation_Dance therefore checks isDie itself.
void EnermyBoss::Victroy() {
    isOver = true;
    Invoke(&EnermyBoss::Animation_Dance, kDanceDelay, "Animation_Dance");
}

void EnermyBoss::SetCount(int count) {
    // A count of 5 is stored as 20, a count of 35 as 35.
    attackerCount = std::max(count, kLeastAttackers);
}

void EnermyBoss::Trigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}

void EnermyBoss::Animation_Attack() {
    if (!isDie && animationEvent) animationEvent->RandomAtkAnimation();
}

void EnermyBoss::Animation_Dance() {
    if (isDie) return;
    Trigger("Dance");
    if (animationEvent) animationEvent->Dance();
}

// Has no isDie check, unlike the other animation calls, because Harm has already set isDie by now.
void EnermyBoss::Animation_Death() {
    Trigger("Die");
    if (animationEvent) animationEvent->Die();
}

void EnermyBoss::Animation_Move() {
    if (!isDie) Trigger("Walk");
}
