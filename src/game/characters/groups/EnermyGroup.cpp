// Spawning, membership and the fight of an enemy crowd.
#include "characters/groups/EnermyGroup.h"

#include "characters/RoleControl.h"
#include "characters/groups/GroupPlacement.h"
#include "data/G.h"
#include "kit/LevelJudge.h"
#include "kit/ObjectPoolManager.h"
#include "kit/PlayerCrowd.h"
#include "platform/frame/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Shapes.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {
constexpr float kChaseSpeed = 12;
constexpr float kPlacementMargin = 0.3f; // members stand this far inside the disc's edge
constexpr float kRingScalePerUnit = 0.1f;
constexpr float kEnemyAttack = 1;
constexpr float kFightTimeScale = 0.7f;
constexpr float kSlowMotionSeconds = 0.3f;
constexpr float kCameraSwing = 2.5f, kCameraSwingSeconds = 0.2f;
constexpr float kChargeDelay = 0.1f;
constexpr float kSearchRadius = 10;
constexpr float kSearchInterval = 0.2f;
} // namespace

void EnermyGroup::Awake() {
    control = GetComponentInParent<LevelJudge>();
}

void EnermyGroup::Start() {
    moveSpeed = kChaseSpeed;
    player = control ? control->Player() : nullptr;
    if (auto* disc = GetComponent<SphereCollider>()) disc->radius = createRange;
    // The ring's scale follows the disc: a createRange of 5 gives a scale of 0.5.
    if (range) range->SetLocalScale(Vector3(kRingScalePerUnit * createRange));
}

void EnermyGroup::Spawner() {
    roleGroup.clear();
    StartRoutine(SpawnMembers());
}

Routine EnermyGroup::SpawnMembers() {
    const float radius = createRange - kPlacementMargin;
    // Spacing shrinks with the square root of the count, so a fuller disc still has room:
    // createRange 5.3 and 25 members give radius 5 and spacing 1. The lower bound of 1 keeps a
    // count of 0 from dividing by zero.
    const float spacing = std::sqrt(radius * radius / static_cast<float>(std::max(enermyCount, 1)));
    const Vector3 center = transform()->position();
    for (int i = 0; i < enermyCount; ++i) {
        // roleGroup grows with each pass through AddNewMember, so each new spot keeps clear of the
        // members placed before it.
        const Vector3 spot = FindFreeSpot(center, radius, spacing, roleGroup);
        GameObject* character =
            ObjectPoolManager::instance().GetGameObject(std::string(G::ROLEPOOL), spot, Vec3::zero, 0);
        RoleControl* member = character ? character->GetComponent<RoleControl>() : nullptr;
        if (!member) {
            Log::Error("EnermyGroup '" + gameObject()->name() + "': the pool '" + std::string(G::ROLEPOOL) +
                       "' gave no character; " + std::to_string(i) + " of " + std::to_string(enermyCount) +
                       " members created");
            // One failure ends the spawning; the members created so far stay in the crowd and
            // enermyCount keeps its value.
            break;
        }
        AddNewMember(member, true);
    }
    // The only suspension comes after the loop, so the members are created in one go, not spread
    // over frames.
    co_await EndOfFrame{};
}

// isInit makes no difference here. The member gets the crowd's moveSpeed as it stands at this
// moment; a later change of that field does not reach it by itself.
void EnermyGroup::AddNewMember(RoleControl* member, bool isInit) {
    if (!member) return;
    member->SetRole(roleMesh, groupMaterial);
    member->JoinGroup(groupType, Vec3::zero, groupMaterial, dieFx, kEnemyAttack);
    member->SetParent(this);
    member->SetMoveSpeed(moveSpeed);
    roleGroup.push_back(member);
    member->transform()->SetLocalEulerAngles(Vec3::zero);
    UpdateCount();
}

void EnermyGroup::ReduceMember(RoleControl* member) {
    auto listed =
        std::find_if(roleGroup.begin(), roleGroup.end(), [member](const auto& m) { return m == member; });
    // A member that is not listed is ignored, so reporting the same one twice lowers the count
    // once.
    if (!member || listed == roleGroup.end()) return;
    roleGroup.erase(listed);
    UpdateCount();
}

void EnermyGroup::UpdateCount() {
    if (!numbers) return;
    if (roleGroup.empty())
        if (Transform* label = numbers->transform()->parent()) label->gameObject()->SetActive(false);
    numbers->text = std::to_string(roleGroup.size());
}

RoleControl* EnermyGroup::GetRandomEnermy() {
    return player ? player->RandMember() : nullptr;
}

// mul is the extra share: 0.5 on a moveSpeed of 12 gives 18. The result is worked out from
// moveSpeed, which stays unchanged, so a second boost replaces the first instead of adding to it.
// Members that join later start without it.
void EnermyGroup::AddSpeedBuff(float duration, float mul) {
    for (const Ref<RoleControl>& member : roleGroup)
        if (member) member->SetMoveSpeed((mul + 1) * moveSpeed);
}

void EnermyGroup::UpdateMemberMoveSpeed(float speed) {
    for (const Ref<RoleControl>& member : roleGroup)
        if (member) member->SetMoveSpeed(speed);
}

void EnermyGroup::Victory() {
    for (const Ref<RoleControl>& member : roleGroup)
        if (member) member->Dance();
}

void EnermyGroup::OnTriggerEnter(Collider& other) {
    if (!isFight && other.gameObject()->CompareTag("Player")) StartFight();
}

void EnermyGroup::StartFight() {
    // Tested here as well as in OnTriggerEnter because StartFight can be called directly. The flag
    // is not cleared in this class, which keeps the slow motion and the recorded fight to one per
    // crowd.
    if (isFight) return;
    isFight = true;
    Time::SetTimeScale(kFightTimeScale);
    Invoke(&EnermyGroup::ResetTimeScale, kSlowMotionSeconds, "ResetTimeScale");
    if (player) player->SwingCamera(kCameraSwing, kCameraSwingSeconds);
    if (control) control->RecordFightCount();
    StartRoutine(Fight());
}

void EnermyGroup::ResetTimeScale() {
    // Goes to 1, not to the scale that was in force before the fight.
    Time::SetTimeScale(1);
}

Routine EnermyGroup::Fight() {
    co_await WaitSeconds{kChargeDelay};
    fighters_.reserve(roleGroup.capacity()); // grows with the crowd, not at each fight
    // Copied after the delay, so members lost during it are not sent to fight. Looping over the
    // copy keeps the iteration valid if a member's StartFight leads to ReduceMember, which erases
    // from roleGroup.
    fighters_.assign(roleGroup.begin(), roleGroup.end());
    for (const Ref<RoleControl>& member : fighters_)
        if (member) member->StartFight();
    StartRoutine(SearchLoop());
}

// Starts only after the members have been sent out, and ends by itself once Search sets
// isStopMove.
Routine EnermyGroup::SearchLoop() {
    while (!isStopMove) {
        Search();
        co_await WaitSeconds{kSearchInterval};
    }
}

void EnermyGroup::Search() {
    // A single player volume within 10 units is enough to keep the chase going. With none, the
    // stop is final, as isStopMove is not reset here.
    for (Collider* volume : Physics::OverlapSphere(transform()->position(), kSearchRadius))
        if (volume->gameObject()->CompareTag("Player")) return;
    isStopMove = true;
    for (const Ref<RoleControl>& member : roleGroup)
        if (member) member->StopMove();
}
