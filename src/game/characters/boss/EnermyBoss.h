// The boss at the end of every level, placed in the level layout. Asleep until the level controller
// calls StartAction at the finale; then it looks for the player's crowd, swings without pause and
// takes the damage of every member that reaches it. Its death wins the level; if the player loses
// first it dances. Hit points come from the level's boss record (InitBossValue).
#pragma once

#include "data/ConfigRecords.h"
#include "kit/LevelJudge.h"
#include "kit/LevelPieces.h"
#include "platform/frame/Routine.h"
#include "platform/object/GameObject.h"
#include "platform/object/InterfaceRef.h"

namespace platform {
class Animator;
class Collider;
class Transform;
} // namespace platform

class BloodValueShow;
class BoosAnimationEvent;
class BossWeapon;

class EnermyBoss : public BossTarget {
public:
    // Set in the layout.
    platform::Ref<BloodValueShow> valueShow;          // the bar over its head
    platform::Ref<platform::GameObject> bloodCanvas;  // holds that bar; hidden at death
    float HP = 0;                                     // may end below zero on the killing blow
    float atkRange = 0;                               // radius of the search for player members
    float moveSpeed = 0;                              // units per second while `ismove`
    platform::Ref<BoosAnimationEvent> animationEvent; // on the model
    platform::Ref<BossWeapon> weapon;
    bool ismove = false; // walks forward until a player member is found
    bool isFindPlayer = false;
    platform::Ref<platform::Collider> attackCollider; // the weapon's volume: on only during a swing
    float searchInterval = 0.2f;
    platform::Ref<platform::Animator> animator; // the model's; the same one animationEvent drives

    platform::InterfaceRef<LevelJudge> level;
    float timer = 0;
    float interval = 0.5f; // period of the attack timer
    float maxHP = 0;
    bool isOver = false; // the player lost: the boss no longer acts
    // The in-play display's boss bar, which the display hands over; none until it does.
    platform::Ref<BloodValueShow> blood;
    bool isShowDecimal = false;
    int attackerCount = 0; // what the crowd announced with SetCount; informational

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void InitBossValue(const BossData& curboss);
    // `isMove` is not used: whether the boss walks is the layout's `ismove`.
    void StartAction(bool isMove);
    void Harm(float damage) override;
    void Victroy();
    void SetCount(int count);
    void UpdateShowDecimalBlood(bool isShow) { isShowDecimal = isShow; }
    float GetMaxHp() const { return maxHP; }

    void Animation_Attack();
    void Animation_Dance();
    void Animation_Death();
    void Animation_Move();

private:
    platform::Routine SearchPlayer();
    // The player member nearest to the boss within `atkRange`, or nullptr.
    platform::Transform* NearestPlayer() const;
    void Attack();
    void Death();
    void Trigger(const char* name);
};
