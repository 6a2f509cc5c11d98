// An enemy crowd: a disc of enemy characters standing on the track, placed in the level layout. The
// level controller sets `enermyCount` and calls Spawner; members come from the pool "RolePool",
// which owns them (the crowd only lists them). A player member entering the disc starts a short
// slow-motion fight, once per level; the members stop chasing once no player member is near.
#pragma once

#include "characters/RoleType.h"
#include "kit/GroupControlBase.h"
#include "kit/LevelJudge.h"
#include "kit/PlayerCrowd.h"
#include "platform/frame/Routine.h"
#include "platform/object/GameObject.h"
#include "platform/object/InterfaceRef.h"
#include "platform/object/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Prefab.h"

#include <memory>
#include <string>
#include <vector>

class EnermyGroup : public GroupControlBase {
public:
    // Set in the layout.
    std::string roleMesh;
    std::string groupMaterial;
    RoleType groupType = RoleType::Enermy;
    std::shared_ptr<const platform::Prefab> dieFx;
    platform::Ref<platform::TextMesh> numbers; // the member count; its parent is hidden at zero
    float createRange = 0;                     // the disc's radius
    int enermyCount = 0;                       // overwritten by the level controller
    platform::Ref<platform::Transform> range;  // the ring showing the disc

    std::vector<platform::Ref<RoleControl>> roleGroup;
    // 0 until the first frame: a crowd spawned in the frame the level is built hands out 0.
    float moveSpeed = 0;
    platform::InterfaceRef<LevelJudge> control;
    platform::InterfaceRef<PlayerCrowd> player;
    bool isFight = false;
    bool isStopMove = false;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

    void Spawner();
    void AddNewMember(RoleControl* member, bool isInit) override;
    void ReduceMember(RoleControl* member) override;
    RoleControl* GetRandomEnermy() override;
    int GetGroupCount() override { return static_cast<int>(roleGroup.size()); }
    void StartFight() override;
    // No end: the boost lasts for the rest of the level.
    void AddSpeedBuff(float duration, float mul) override;

    // The player lost: every member dances.
    void Victory();
    void UpdateMemberMoveSpeed(float speed);
    void ResetTimeScale();
    // Part of the crowds' common start; an enemy crowd has nothing to start.
    void GameStart() {}

private:
    // With no player member near the group's node, the members stop.
    void Search();
    platform::Routine SpawnMembers();
    platform::Routine Fight();
    platform::Routine SearchLoop();
    void UpdateCount();

    // Fight's copy of the members (one may die while it picks its target), kept for the next fight.
    std::vector<platform::Ref<RoleControl>> fighters_;
};
