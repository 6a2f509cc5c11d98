// Sits on the boss's animated model next to its Animator: chooses the boss's next animation and
// receives the attack clips' events (AttackStart at the strike, AttackEnd at the end). Each clip's
// end starts another random attack, so the boss swings without pause until it dies ("Die" from then
// on) or wins ("Dance" from then on). Lives as long as the boss.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
}

class EnermyBoss;

class BoosAnimationEvent : public platform::Component {
public:
    static constexpr int kAttackCount = 4; // the triggers "Atk1" to "Atk4"

    bool isCanAtk = true; // false from a swing's strike to its end
    platform::Ref<EnermyBoss> parent;
    bool isDance = false;
    bool isDie = false;
    std::vector<int> atkAnimationIDs; // the candidates of the last choice
    int currentId = 0;                // the attack playing; 0 for none

    void Awake() override;
    void Start() override;

    void RandomAtkAnimation();
    void AttackStart();
    void AttackEnd();
    void Dance();
    void Die();

private:
    void Trigger(const std::string& name);
    // A swing chosen in the frame the boss died or won would otherwise play after "Die" or "Dance".
    void ForgetQueuedAttacks();

    platform::Ref<platform::Animator> animator_;
};
