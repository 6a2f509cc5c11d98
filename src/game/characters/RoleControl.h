// One character: a member of the player's crowd, of an enemy crowd, a neutral figure on the track or
// a figure charging the boss. The pool "RolePool" owns it and hands it out again after Recycling; its
// crowd (`parent`) places and moves it. Renew resets it for reuse, except its tag, `isUPSlope`,
// `moveSpeed`, `m_atk`, `fightTarget` and `boss`.
#pragma once

#include "characters/AnimationStatus.h"
#include "characters/RoleType.h"
#include "kit/LevelPieces.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/util/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Animator;
class CapsuleCollider;
class Rigidbody;
} // namespace platform

struct CrowdLook;
class GroupControlBase;
class RoleAnimationEvent;

class RoleControl : public platform::Component {
public:
    platform::Ref<platform::GameObject> smokeFx;
    RoleType roleType = RoleType::None;
    // The animated model; the renderer will draw it with `bodyMesh` and `bodyMaterial` (asset names).
    platform::Ref<platform::GameObject> body;
    std::string bodyMesh;
    std::string bodyMaterial;
    platform::Ref<platform::GameObject> dieFx;
    bool isMove = false;
    bool isLead = false;                      // only the lead reacts to doors and speed pads
    platform::Ref<platform::GameObject> wear; // thrown off in place of an item tagged "Wear"
    std::vector<platform::Ref<platform::GameObject>> EquipmentList;
    std::vector<platform::Ref<platform::GameObject>>
        lookItems; // the shop's hats and toy weapon, under the body
    platform::Ref<GroupControlBase> parent;
    float moveSpeed = 20; // fight chase speed; crowds overwrite it
    platform::Ref<platform::Rigidbody> rb;
    bool isDie = false;
    bool isFight = false;
    bool isInvincible = false;
    float invincibleTimer = 0;
    float invincibleDuration = 1;
    platform::Ref<RoleControl> fightTarget;
    platform::Ref<platform::CapsuleCollider> m_collider;
    AnimationStatus status = AnimationStatus::None;
    platform::Ref<platform::GameObject> curEquipment; // none: unarmed
    float m_atk = 0;
    bool isUpDown = false; // on a slope or falling: no height clamp
    bool isDrop = false;   // falling: horizontal position pinned to DropPos
    platform::Vector3 DropPos{0, 0, 0};
    bool isUPSlope = false;
    int numRole = 1; // crowd members this character stands for in the final assault
    int numAtk = 1;  // damage multiplier against the boss
    bool isHarmBoss = false;
    platform::Ref<RoleAnimationEvent> animationEvent;
    float finalMoveSpeed = 30; // Renew sets 23
    bool isImpact = false;
    bool isFinallyMove = false;
    platform::Ref<BossTarget> boss;
    platform::Vector3 targetPos{0, 0, 0};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;

    // Joining a crowd: the crowd calls SetRole, JoinGroup, then SetParent (and StartMove).
    void JoinGroup(RoleType type, platform::Vector3 curAngle, const std::string& appearance,
                   const std::shared_ptr<const platform::Prefab>& dieFxTemplate, float atkValue);
    void SetRole(const std::string& curmesh, const std::string& curmaterial);
    void SetParent(GroupControlBase* group);
    // The player's crowd dresses its members in the shop's look; nullptr undresses (any other side,
    // or back to the pool). Cosmetic only.
    void WearLook(const CrowdLook* look);
    void SetMoveSpeed(float speed) { moveSpeed = speed; }
    void Lead(bool lead, platform::Transform* lastLead);
    // Crowds hand a member its leader; a member needs nothing of it.
    void SetLeader(platform::Transform* tran) {}
    void SetRoleAtk(float atkValue) { m_atk = atkValue; }
    void SetNum(int num) { numRole = num; }
    void SetNumAtk(int num) { numAtk = num; }

    void StartMove();
    void StopMove();
    void StartFight();
    void Dance();

    void GainEquipment();
    bool isEquipment() const;

    // Loses the item if armed (invincible for a while when isCanInvincible), else dies.
    void Die(bool isCanInvincible);
    // Dies whatever the equipment or invincibility.
    void DropDie();
    void Recycling();
    void Renew();

    void MultipleRole(platform::Vector3 pos, float offset);
    void StartUpAnimation();
    void ShowSmokeFx();

    void ImpactBoss(BossTarget* target, float delay);
    void HarmBoss();

    // Rigid-body set-ups: falling straight down / standing on the track.
    void DropStatus();
    void DownStatus();

private:
    void FightChase();
    void FinalMove();
    void KnockOffEquipment(bool isCanInvincible);
    void ShowDieFx();
    void TakeFromCrowd();
    void Trigger(const std::string& name);
    platform::Routine UpAnimation(float duration);
    platform::Routine SmokeFx(platform::Ref<platform::GameObject> fx, float seconds);

    // Contacts, by tag of the other volume.
    void TouchRole(platform::GameObject& other);
    void TouchPlayer(platform::GameObject& other);
    void TouchDoor(platform::GameObject& other);
    void TouchSpeedPad(platform::GameObject& other);
    void TouchEquipment(platform::GameObject& other);
    void TouchTarget(platform::GameObject& other);
    void TouchTrap();
    void TouchDrop();
    void TouchTurn(platform::GameObject& other, bool clockwise);
    void TouchSlope(const std::string& tag);

    platform::Ref<platform::Animator> animator_;
};
