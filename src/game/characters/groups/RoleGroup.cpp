/*
 * Fills a standing group and later passes it on. Start either creates members from the pool or
 * adopts the characters already placed, and both ways go through AddNewMember into roleGroup.
 * GroupJoin then walks roleGroup, limited by the length of groubMembers, and gives the members
 * that are still neutral and still its own to the other crowd.
 */
#include "characters/groups/RoleGroup.h"

#include "characters/RoleControl.h"
#include "characters/groups/GroupPlacement.h"
#include "data/G.h"
#include "kit/ObjectPoolManager.h"
#include "platform/util/Log.h"

#include <algorithm>

using namespace platform;

namespace {
constexpr float kPlacementMargin = 0.3f; // members stand this far inside the cluster's edge
} // namespace

void RoleGroup::Start() {
    roleGroup.clear();
    if (count > 0) {
        CreateMembers();
        return;
    }
    groubMembers.clear();
    for (RoleControl* placed : gameObject()->GetComponentsInChildren<RoleControl>())
        groubMembers.emplace_back(placed);
    for (const Ref<RoleControl>& placed : groubMembers)
        AddNewMember(placed.get(), false);
}

void RoleGroup::CreateMembers() {
    // Spacing is range divided by half the count: range 3 gives 1 for six members, but 3 for two,
    // which is wider than the placement radius of 2.7.
    const float spacing = range / (static_cast<float>(count) * 0.5f);
    const float radius = range - kPlacementMargin;
    // Sized in full before creation. If the pool stops after 3 of 5, roleGroup is the shorter list
    // and sets the bound in GroupJoin.
    groubMembers.assign(count, nullptr);
    const Vector3 center = transform()->position();
    for (int i = 0; i < count; ++i) {
        Vector3 spot = FindFreeSpot(center, radius, spacing, roleGroup);
        spot.y = 0; // standing figures stand on the track, whatever the group's own height
        GameObject* character =
            ObjectPoolManager::instance().GetGameObject(std::string(G::ROLEPOOL), spot, Vec3::zero, 0);
        RoleControl* member = character ? character->GetComponent<RoleControl>() : nullptr;
        if (!member) {
            Log::Error("RoleGroup '" + gameObject()->name() + "': the pool '" + std::string(G::ROLEPOOL) +
                       "' gave no character; " + std::to_string(i) + " of " + std::to_string(count) +
                       " members created");
            return;
        }
        AddNewMember(member, false);
        member->transform()->SetLocalEulerAngles(Vec3::zero);
    }
}

void RoleGroup::AddNewMember(RoleControl* member, bool isInit) {
    if (!member) return;
    member->SetRole(roleMesh, roleMaterial);
    member->SetParent(this);
    roleGroup.push_back(member);
}

void RoleGroup::GroupJoin(GroupControlBase* group) {
    // Blocks a nested call while members are being handed over.
    if (isJoining || !group) return;
    isJoining = true;
    // Fixed before the loop; handed-over members are not removed from roleGroup, so the indices
    // stay valid.
    const size_t bound = std::min(groubMembers.size(), roleGroup.size());
    for (size_t i = 0; i < bound; ++i) {
        RoleControl* member = roleGroup[i].get();
        // A member that joined a side and was recycled is neutral again, but no longer ours.
        if (member && member->roleType == RoleType::None && member->parent == this)
            group->AddNewMember(member, false);
    }
    isJoining = false;
}
