// Set-up, joining and leaving, the lead and the count label.
#include "crowd/PlayerGroupControl.h"

#include "characters/RoleControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "data/LookCloset.h"
#include "kit/GameHost.h"
#include "kit/LevelJudge.h"
#include "kit/ObjectPoolManager.h"
#include "kit/PlayDisplay.h"
#include "level_objects/FixedFollowCamera.h"
#include "platform/device/Prefs.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

using namespace platform;

namespace {
constexpr float kRingHeight = 0.1f;
constexpr float kBodySlamSeconds = 2;
} // namespace

// The order matters: the look is read before the first member joins and wears it, the camera is
// found before the rig copies its position, and the angle table and range exist before UpdateGroup
// searches for slots.
void PlayerGroupControl::Start() {
    currentMoveSpeed = 20;
    moveSpeedForward = 20;
    moveSpeedRight = 25;
    control = GetComponentInParent<LevelJudge>();
    if (const LookCatalog* looks = LookCatalog::Current()) look_ = LookCloset(*looks).Selected();
    roleGroup.clear();
    role = GetComponentInChildren<RoleControl>();
    // Without a lead nothing below can work, so the component switches itself off before building
    // anything.
    if (!role) {
        Log::Error("PlayerGroupControl '" + gameObject()->name() +
                   "' has no character to lead; the crowd stays idle");
        SetEnabled(false);
        return;
    }
    // The lead is an ordinary entry in roleGroup and counts towards the group's size. Its attack
    // is still 0 here; UpdateGroup hands out the real value.
    AddNewMember(role.get(), true);
    role->isLead = true;
    if (GameObject* camera = GameObject::FindWithTag("MainCamera")) mainCamera = camera->transform();
    if (centerTarget) centerTarget->SetLocalPosition({0, kCenterMarkerHeight, 0});
    if (UIText) UIText->SetActive(false);
    currentRange = startRange;
    InitSinCosValue(angleCount);
    curMoveDistance = 0;
    if (!rotateMoveParent) BuildMovingRig();
    rayMask = 1 << 13; // the slope layer
    if (mainCamera) {
        // Lead minus camera, the same direction CameraFollow and LateUpdate expect.
        cameraOffset = role->transform()->position() - mainCamera->position();
        cameraOffsetY = cameraOffset.y;
    }
    if (range) range->SetLocalPosition({0, kRingHeight, 0});
    UpdateRangeShow(GetGroupCount());
    UpdateGroup(true);
}

// Puts a new node between the crowd and its parent. The node copies the crowd's local position and
// angles, and the crowd is reparented with its world pose kept, so nothing moves visibly.
void PlayerGroupControl::BuildMovingRig() {
    Transform* self = transform();
    GameObject* rig = GameObject::Create("moveRotate", self->parent());
    rig->transform()->SetLocalPosition(self->localPosition());
    rig->transform()->SetLocalEulerAngles(self->localEulerAngles());
    self->SetParent(rig->transform(), true);
    rotateMoveParent = rig;

    GameObject* cameraMarker = GameObject::Create("camerTarget");
    if (mainCamera) cameraMarker->transform()->SetPosition(mainCamera->position());
    // Placed in world space first and then parented with that place kept, so the marker starts
    // exactly at the camera.
    cameraMarker->transform()->SetParent(rig->transform(), true);
    GameObject* lookMarker = GameObject::Create("lookTarget", rig->transform());
    lookMarker->transform()->SetLocalPosition(Vec3::zero);
    cameraTarget = cameraMarker->transform();
    lookTarget = lookMarker->transform();
    // Both markers must be in place before the aim is taken.
    cameraTarget->LookAt(*lookTarget);
    if (FixedFollowCamera* follow =
            mainCamera ? mainCamera->gameObject()->GetComponent<FixedFollowCamera>() : nullptr)
        follow->SetMessage(cameraTarget.get(), lookTarget.get());
    if (isShootRay) BuildProbes();
}

// Returns null when the pool gives nothing or an object without RoleControl, so callers must test
// the result.
RoleControl* PlayerGroupControl::TakeFromPool() const {
    GameObject* o =
        ObjectPoolManager::instance().GetGameObject(std::string(G::ROLEPOOL), Vec3::zero, Vec3::zero, 0);
    RoleControl* member = o ? o->GetComponent<RoleControl>() : nullptr;
    if (o && !member)
        Log::Error("PlayerGroupControl: the pool '" + std::string(G::ROLEPOOL) +
                   "' gave an object without RoleControl");
    return member;
}

// Fills the crowd up to the upgraded size and hands out the upgraded attack; saved levels default
// to 1. At set-up the members come from the pool, later ones are multiplied from the lead.
void PlayerGroupControl::UpdateGroup(bool isInit) {
    const int countLevel = PlayerPrefs::GetInt(G::UPGRADE_ROLECOUNT_LEVEL, 1);
    const int attackLevel = PlayerPrefs::GetInt(G::UPGRADE_ROLEATTACK_LEVEL, 1);
    const UpgradeData& upgrades = G::dc().gd.upgradeData;
    startRoleCount = upgrades.GetUpgradeCountData(countLevel).num;
    // Counting starts at the current size, lead included: a target of 5 with the lead alone adds
    // four.
    for (int i = GetGroupCount(); i < startRoleCount; ++i) {
        if (isInit) {
            RoleControl* member = TakeFromPool();
            if (!member) break;
            // Joining comes before placing, because the slot is in the crowd's local space and
            // needs the member parented first.
            AddNewMember(member, true);
            member->transform()->SetLocalPosition(
                RandomRaduisPosition(range ? range->localPosition() : Vec3::zero, 0.8f, 5, angleCount, true));
        } else if (role) {
            role->MultipleRole(
                RandomRaduisPosition(range ? range->localPosition() : Vec3::zero, 0.8f, 4, angleCount, true),
                0.2f);
        }
    }
    UpdateRangeShow(GetGroupCount());
    const float atk = upgrades.GetUpgradeAttackData(attackLevel).atk;
    // An unchanged attack ends here, without the effect. Members added above joined with the old
    // roleAtk, so the loop below brings them up to the new value too.
    if (roleAtk == atk) return;
    for (const Ref<RoleControl>& member : roleGroup)
        if (member) member->SetRoleAtk(atk);
    roleAtk = atk;
    if (isInit || !range) return;
    if (auto slam = Resources::LoadPrefab("Fx/BodySlam")) {
        GameObject* fx = Instantiate(*slam, transform());
        fx->transform()->SetLocalPosition(range->localPosition());
        fx->transform()->SetLocalScale(range->localScale() * 2.0f);
        Destroy(fx, kBodySlamSeconds);
    }
}

// The member must not be listed already: duplicates are not checked, and ReduceMember erases a
// single entry. It faces the way the lead does, and starts moving if the crowd is running.
void PlayerGroupControl::AddNewMember(RoleControl* member, bool isInit) {
    if (!member) return;
    member->SetRole(roleMesh, groupMaterial);
    member->JoinGroup(groupType, role ? role->transform()->eulerAngles() : transform()->eulerAngles(),
                      groupMaterial, dieFx, roleAtk);
    member->WearLook(look_ ? &*look_ : nullptr);
    if (isMove) member->StartMove();
    member->SetParent(this);
    member->gameObject()->SetLayer(8);
    // Listed before the label and the ring are refreshed, as both are worked out from the size of
    // roleGroup.
    roleGroup.push_back(member);
    CheckRoleRange(member);
    // Neither the initial fill nor hidden members stepping in during the assault are announced as
    // joins.
    if (!isFight && !isInit)
        if (PlayDisplay* display = PlayDisplay::Current()) display->ShowJoin();
    UpdateCameraZ();
    UpdateRangeShow(GetGroupCount());
}

// A member that is null or no longer listed is ignored, so a second call for the same loss changes
// nothing.
void PlayerGroupControl::ReduceMember(RoleControl* member) {
    auto it = std::find_if(roleGroup.begin(), roleGroup.end(),
                           [member](const Ref<RoleControl>& r) { return r == member; });
    if (!member || it == roleGroup.end()) return;
    const int countBefore = static_cast<int>(roleGroup.size()) + currentHideRoles;
    roleGroup.erase(it);
    // A member standing for several bodies takes its hidden ones along: with numRole 3 and 10
    // hidden, 8 stay hidden.
    if (member->numRole > 1 && currentHideRoles > 0)
        currentHideRoles = std::max(0, currentHideRoles - (member->numRole - 1));
    const bool wasLead = role == member;
    // The fallen member is already erased, so SetNewLead cannot choose it again. During a fight no
    // successor is named; the centre marker just stops following.
    if (!isFight) {
        if (wasLead) SetNewLead();
        HideRoleRepace();
    } else if (wasLead) {
        isCenterFollow = false;
    }
    UpdateCameraZ();
    UpdateRangeShow(GetGroupCount());
    // The level is judged once both shown and hidden members are used up; an empty list with
    // hidden ones left is not the end.
    if (GetGroupCount() == 0 && currentHideRoles == 0 && control) control->JudeJugeVictoryOrDefeat();
    if (!isFight)
        if (PlayDisplay* display = PlayDisplay::Current()) {
            display->ShowDrop();
            // The loss includes hidden bodies: 20 shown and 10 hidden make 30 before, 19 and 8
            // make 27 after, so 3 are reported.
            display->ShowLoss(member->transform()->position(),
                              countBefore - static_cast<int>(roleGroup.size()) - currentHideRoles);
        }
    if (GameHost* host = GameHost::instance()) host->EquipmentShake();
    Invoke(&PlayerGroupControl::Supplement, 0, "Supplement");
}

RoleControl* PlayerGroupControl::RandMember() {
    if (roleGroup.empty()) return nullptr;
    return roleGroup[Random::Range(0, GetGroupCount())].get();
}

// Picks the member closest to the old lead, so the ring and markers that follow the lead jump as
// little as possible. If the old lead is gone, distance is measured from the crowd node. With no
// candidate, role stays as it was.
void PlayerGroupControl::SetNewLead() {
    if (roleGroup.empty()) return;
    Transform* oldLead = role ? role->transform() : nullptr;
    const Vector3 from = oldLead ? oldLead->position() : transform()->position();
    RoleControl* nearest = nullptr;
    float best = 0;
    for (const Ref<RoleControl>& member : roleGroup) {
        if (!member) continue;
        const float d = Distance(member->transform()->position(), from);
        if (!nearest || d < best) {
            nearest = member.get();
            best = d;
        }
    }
    if (!nearest) return;
    nearest->Lead(true, oldLead);
    role = nearest;
    // The new lead is in this list as well and receives its own transform.
    for (const Ref<RoleControl>& member : roleGroup)
        if (member) member->SetLeader(nearest->transform());
}

// Hidden members are included, so the label can exceed the number of bodies on screen.
void PlayerGroupControl::UpdateText() {
    if (!numbers) return;
    // After the victory the charged members are gone from the list but may still stand around.
    const size_t shown =
        isVictory ? gameObject()->GetComponentsInChildren<RoleControl>().size() : roleGroup.size();
    numbers->text = std::to_string(shown + static_cast<size_t>(currentHideRoles));
}

// Start hides the label; it appears when the run begins.
void PlayerGroupControl::GameStart() {
    if (UIText) UIText->SetActive(true);
}
