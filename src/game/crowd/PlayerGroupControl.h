// The player's crowd: its members (children of this node, one of them the lead), the rig that
// carries it down the track ("moveRotate") and the camera's markers, the formation on rings around
// the lead, multiplication at doors with members beyond the display limit kept as a count, and the
// final assault on the boss. Spread over PlayerGroup*.cpp by concern.
#pragma once

#include "characters/RoleType.h"
#include "crowd/SlotGrid.h"
#include "data/LookCatalog.h"
#include "kit/GroupControlBase.h"
#include "kit/LevelJudge.h"
#include "kit/PlayerCrowd.h"
#include "platform/frame/Routine.h"
#include "platform/object/GameObject.h"
#include "platform/object/InterfaceRef.h"
#include "platform/object/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Prefab.h"
#include "platform/util/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class EnermyBoss;
class RoleControl;

class PlayerGroupControl : public GroupControlBase, public PlayerCrowd {
public:
    // Set in the layout.
    std::string roleMesh;
    platform::Ref<platform::Transform> range; // the ring; its local position is the formation centre
    std::string groupMaterial;
    RoleType groupType = RoleType::Player;
    platform::Ref<platform::Transform> centerTarget;
    std::shared_ptr<const platform::Prefab> dieFx; // the death effect handed to every member
    platform::Ref<platform::GameObject> UIText;
    platform::Ref<platform::TextMesh> numbers;
    float endZ = 280;
    bool isShootRay = false;

    platform::Ref<RoleControl> role; // the lead
    std::vector<platform::Ref<RoleControl>> roleGroup;
    platform::Vector3 cameraOffset{0, 0, 0};
    float moveSpeedForward = 20;
    float moveSpeedRight = 25;
    float currentMoveSpeed = 20;
    bool isMove = false;
    platform::InterfaceRef<LevelJudge> control;
    bool isFight = false;
    bool isAddSpeed = false;
    float timer = 0;
    float duration = 0;
    platform::Ref<platform::Transform> mainCamera;
    float cameraOffsetY = 0;
    float startZ = 0;
    bool isShake = false;
    float shakeTimer = 0;
    float shakeDuration = 0.5f;
    float startRange = 2.5f;
    float currentRange = 2.5f;
    platform::Ref<platform::Transform> currentboss;
    std::vector<platform::Vector2> CosSinList;
    int fullCount = 0;
    int angleCount = 15;
    float curMoveDistance = 0;
    platform::Ref<platform::GameObject> rotateMoveParent;
    platform::Ref<platform::Transform> cameraTarget;
    platform::Ref<platform::Transform> lookTarget;
    int limitMaxRoles = 300;
    int currentHideRoles = 0;
    int equipmentHideRoles = 0;
    bool isVictory = false;
    bool isCenterFollow = true;
    int rayMask = 0; // what the slope probes hit; set up with the slope layer
    platform::Ref<platform::Transform> testBallF, testBallB, testCenter;
    platform::Ref<platform::Transform> frontPoint, centerPoint, backPoint;
    bool isMultiple = false;
    float intervalMutiple = 0.5f;
    float multipleTimer = 0;
    int startRoleCount = 0;
    float roleAtk = 0;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Membership (PlayerGroupControl.cpp).
    void UpdateGroup(bool isInit);
    void AddNewMember(RoleControl* member, bool isInit) override;
    void ReduceMember(RoleControl* member) override;
    int GetGroupCount() override { return static_cast<int>(roleGroup.size()); }
    RoleControl* RandMember() override;
    void SwingCamera(float z, float seconds) override { StartRoutine(CameraZMove(z, seconds)); }
    void SetNewLead();
    void UpdateText();
    void GameStart();

    // Movement (PlayerGroupMovement.cpp).
    void TouchStart();
    void TouchMove(platform::Vector2 offset);
    void TouchEnd() {}
    void GroupMoveForward();
    void UpdateMemberMoveSpeed(float speed);
    void AddSpeedBuff(float duration, float mul) override;
    void RenewSpeed();
    void RotateDiretion(platform::Vector3 startPos, platform::Vector3 endPos, platform::Vector3 centerPos,
                        float angle) override;
    float LimitCenterY() override;
    platform::Vector3 ResetPostion(platform::Vector3 pos) override;

    // Formation (PlayerGroupFormation.cpp).
    void InitSinCosValue(int count);
    void UpdateRangeShow(int roleCount);
    platform::Vector3 RandomRaduisPosition(platform::Vector3 center, float raduis, int times, int maxCount,
                                           bool needOut);
    // No member within raduis of position, by the places RandomRaduisPosition last bucketed.
    bool IsEmptyPosition(platform::Vector3 position, float raduis) const;
    platform::Vector3 RandomOffset(float OuterRing, float InnerRing) const;
    void CheckRoleRange(RoleControl* member);
    void CheckRoleRange();
    bool IsRoleInRange(const platform::Transform& currentRole, platform::Vector3 locaPoss, float rangeRadius,
                       bool needOffset) const;
    void Supplement();
    static bool IsApproach(platform::Vector3 startPos, platform::Vector3 targetPos, float raduis);

    // Camera rig (PlayerGroupCamera.cpp).
    void CameraFollow(platform::Transform* follow);
    void UpdateCameraZ();
    platform::Routine LerpCameraOffset(platform::Vector3 newOffset, float delay);
    platform::Routine CameraZMove(float Z, float delay);
    void Shake() override;

    // Multiplication and hidden members (PlayerGroupMultiply.cpp).
    void MultipleGroup(int times) override;
    void HideRoleRepace();
    platform::Routine RepaceRole(float delay);
    void GroupGainEquipment() override;
    int currentEquipment() const;
    void AddRoleGM();

    // The boss assault and the finale (PlayerGroupAssault.cpp).
    void TargetShow(EnermyBoss* boss);
    void Victory();
    void ShowFail();

private:
    static constexpr float kCenterMarkerHeight = 3; // the centre marker floats this high over the lead

    void BuildMovingRig();
    void BuildProbes();
    void ShootProbeRays();
    platform::Routine RotateAround(platform::Vector3 startPos, platform::Vector3 endPos,
                                   platform::Vector3 centerPos, float angle);
    platform::Routine RoleMoveToTarget(platform::Ref<platform::Transform> member, platform::Vector3 locaPos);
    platform::Routine RoleToTarget(platform::Ref<platform::Transform> member, platform::Vector3 targetPos);
    platform::Routine MultipleRole(platform::Ref<RoleControl> member, int times);
    platform::Routine ImpactBoss(EnermyBoss* target);
    // How many bodies and hits each member sent at the boss stands for.
    void ShareOutAssault(std::vector<platform::Ref<RoleControl>>& group, int maxAtkCount, int allAtkCout);
    RoleControl* TakeFromPool() const;
    bool IsLeadNode(const platform::Transform& member) const;

    SlotGrid slotGrid_; // the members' places for the slot search
    // The shop's look every member wears, read once when the crowd starts (none: the side's colour).
    std::optional<CrowdLook> look_;
};
