// The fight chase of an enemy member and the last charge at the boss.
#include "characters/RoleControl.h"
#include "data/G.h"
#include "kit/GameAudio.h"
#include "kit/GroupControlBase.h"
#include "platform/frame/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "platform/util/Random.h"

using namespace platform;

namespace {
constexpr float kArrivalDistance = 0.1f; // horizontal, where a charge ends
constexpr float kChargeSpread = 7;       // the charge starts up to this far to either side
constexpr float kChargeStartZ = 2;
} // namespace

void RoleControl::StartFight() {
    isFight = true;
    Trigger("AtkRun");
    status = AnimationStatus::Attack;
    fightTarget = parent ? parent->GetRandomEnermy() : nullptr;
}

void RoleControl::FightChase() {
    if (!fightTarget) {
        Trigger("Idle");
        status = AnimationStatus::Idle;
        return;
    }
    if (fightTarget->isDie || isDie) {
        fightTarget = parent ? parent->GetRandomEnermy() : nullptr;
        return;
    }
    Transform& t = *transform();
    const Vector3 target = fightTarget->transform()->position();
    t.LookAt(target);
    t.SetPosition(MoveTowards(t.position(), target, moveSpeed * Time::deltaTime()));
}

void RoleControl::ImpactBoss(BossTarget* target, float delay) {
    // `delay` is left to the crowd, which spaces out its calls itself.
    if (isImpact) return;
    isImpact = true;
    boss = target;
    gameObject()->SetActive(true);
    if (!boss || boss->isDie) return;
    isFinallyMove = true;
    if (m_collider) m_collider->isTrigger = true;
    if (rb) rb->useGravity = false;
    Transform& t = *transform();
    t.SetLocalPosition({Random::Range(-kChargeSpread, kChargeSpread), t.localPosition().y, kChargeStartZ});
}

void RoleControl::FinalMove() {
    if (!boss) {
        isFinallyMove = false;
        return;
    }
    Transform& t = *transform();
    Transform& bossNode = *boss->transform();
    if (isImpact) targetPos = bossNode.position();
    t.LookAt(bossNode);
    t.SetPosition(MoveTowards(t.position(), targetPos, finalMoveSpeed * Time::deltaTime()));
    if (G::PointXZDistance(t.position(), targetPos) < kArrivalDistance) {
        finalMoveSpeed = 0;
        isFinallyMove = false;
        // The blow lands before the member is counted lost: the other way round, the last member's
        // death would judge the level lost while its blow was about to kill the boss.
        HarmBoss();
        DropDie();
    }
}

void RoleControl::HarmBoss() {
    if (!boss || boss->isDie || isHarmBoss) return;
    isHarmBoss = true;
    if (GameAudio* audio = GameAudio::instance()) audio->BossHit();
    boss->Harm(m_atk * static_cast<float>(numAtk));
}
