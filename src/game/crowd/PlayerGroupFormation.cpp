// The loose disc of members around the lead: slots on rings, walking back into the disc, filling
// gaps after a loss, and the ring that grows with the crowd. All in the crowd node's local space,
// distances in the horizontal plane.
#include "crowd/PlayerGroupControl.h"

#include "characters/RoleControl.h"
#include "data/G.h"
#include "platform/frame/Time.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>

using namespace platform;

namespace {
constexpr float kPi = 3.1415927f;
// Ring radius at scale 1. UpdateRangeShow divides by it so that the drawn ring matches
// currentRange.
constexpr float kReferenceRange = 2.5f;
constexpr float kGrownStartRange = 1.4f;
constexpr int kSmallCrowd = 5;  // up to this many members the disc keeps its size
constexpr int kRestartRing = 2; // an outward search that reached ring 4 starts here next time
constexpr int kLastRestartRing = 4;
constexpr float kWalkSpeed = 10; // units per second, back into the disc or into a free slot
// Horizontal distance at which a slot counts as reached.
constexpr float kArrived = 0.02f;
constexpr float kProbeHeight = 10;

Vector3 LocalOf(const Ref<RoleControl>& member) {
    return member->transform()->localPosition();
}
} // namespace

// Evenly spaced directions: a count of 15 gives steps of 24 degrees. The y of an entry holds the
// sine and is used as z by the slot search.
void PlayerGroupControl::InitSinCosValue(int count) {
    CosSinList.clear();
    for (int i = 0; i < count; ++i) {
        const float a = (360.0f / static_cast<float>(count)) * static_cast<float>(i) * kPi / 180.0f;
        CosSinList.emplace_back(std::cos(a), std::sin(a));
    }
}

// The radius grows with the logarithm of the crowd, so large crowds pack tighter: 6 members give
// 1.4 * ln 9, about 3.1, and 300 give about 8. A crowd that shrinks to five or fewer keeps the
// radius it last had.
void PlayerGroupControl::UpdateRangeShow(int roleCount) {
    if (roleCount > kSmallCrowd) {
        startRange = kGrownStartRange;
        const float grow = std::log(static_cast<float>(roleCount) + 3);
        if (range) range->SetLocalScale(Vec3::one * (startRange / kReferenceRange) * grow);
        currentRange = startRange * grow;
    }
    // The outer probes sit on the front and back edge of the disc, so they move whenever the
    // radius changes.
    if (testBallF) {
        testBallF->SetLocalPosition({0, kProbeHeight, currentRange});
        if (testBallB) testBallB->SetLocalPosition({0, kProbeHeight, -currentRange});
        if (testCenter) testCenter->SetLocalPosition({0, kProbeHeight, 0});
    }
}

// Tries places ring by ring outwards and returns the first with no member within raduis. The disc
// is cut into times rings: with R 8 and times 5, ring 3 lies at 4.8. Without needOut the search
// starts at ring 1, and a zero vector means nothing was found.
Vector3 PlayerGroupControl::RandomRaduisPosition(Vector3 center, float raduis, int times, int maxCount,
                                                 bool needOut) {
    const float R = currentRange;
    Vector3 result = Vec3::zero;
    int first = 1;
    if (needOut) {
        // fullCount remembers the ring of the last outward search, so a run of spawns does not
        // test the full inner rings again. After ring 3 the next search starts at 3, after ring 4
        // at 2.
        first = fullCount < kLastRestartRing ? fullCount : kRestartRing;
        fullCount = first;
    }
    int ring = first;
    if (first <= times) {
        // Rebuilt for each search from the members' present places, since they keep moving between
        // calls.
        slotGrid_.Clear();
        for (const Ref<RoleControl>& member : roleGroup)
            if (member) slotGrid_.Add(LocalOf(member));
        slotGrid_.Build(raduis);
        // Keeps the index inside the direction table when maxCount is larger.
        const int angles = std::min(maxCount, static_cast<int>(CosSinList.size()));
        bool found = false;
        for (ring = first; ring <= times && !found; ++ring) {
            const float radius = (R / static_cast<float>(times)) * static_cast<float>(ring);
            for (int i = 0; i < angles; ++i) {
                const Vector3 candidate{center.x + radius * CosSinList[i].x, center.y,
                                        center.z + radius * CosSinList[i].y};
                if (IsEmptyPosition(candidate, raduis)) {
                    result = candidate;
                    found = true;
                    break;
                }
            }
        }
        // The loop has already stepped past the ring that succeeded, so one is taken off. After a
        // failed search the starting ring is kept for the next call.
        ring = found ? ring - 1 : first;
    }
    if (needOut) {
        fullCount = ring;
        // An outward caller must get some place, even a crowded one. When no slot was found, or
        // raduis is larger than the disc, a random point between half and two thirds of the radius
        // is used.
        if (result == Vec3::zero || static_cast<int>(R / raduis) == 0)
            result = center + RandomOffset(R * 0.6666667f, R * 0.5f);
    }
    return result;
}

bool PlayerGroupControl::IsEmptyPosition(Vector3 position, float raduis) const {
    return slotGrid_.IsFree(position, raduis);
}

// Draws points in the enclosing square until one falls in the band, which spreads them evenly over
// its area. With the radii used above about one draw in three is accepted; a much thinner band
// would take many more. The fixed y of -1 puts the result one below the centre it is added to.
Vector3 PlayerGroupControl::RandomOffset(float OuterRing, float InnerRing) const {
    if (InnerRing > OuterRing) std::swap(InnerRing, OuterRing);
    const float inner2 = InnerRing * InnerRing, outer2 = OuterRing * OuterRing;
    while (true) {
        const float x = Random::Range(-OuterRing, OuterRing);
        const float z = Random::Range(-OuterRing, OuterRing);
        const float d2 = x * x + z * z;
        if (inner2 <= d2 && d2 <= outer2) return {x, -1, z};
    }
}

// The walk starts when a member is outside the full radius but ends well inside it, so members on
// the edge do not keep starting and stopping.
void PlayerGroupControl::CheckRoleRange(RoleControl* member) {
    if (!member || !range) return;
    const Vector3 centre = range->localPosition();
    if (!IsRoleInRange(*member->transform(), centre, currentRange, false))
        StartRoutine(RoleMoveToTarget(member->transform(), centre));
}

void PlayerGroupControl::CheckRoleRange() {
    for (const Ref<RoleControl>& member : roleGroup)
        CheckRoleRange(member.get());
}

bool PlayerGroupControl::IsRoleInRange(const Transform& currentRole, Vector3 locaPoss, float rangeRadius,
                                       bool needOffset) const {
    const float d = G::PointXZDistance(currentRole.localPosition(), locaPoss);
    // With a radius of 6 the margin is 1 to 2, so walkers stop 4 to 5 from the centre instead of
    // lining up on one circle.
    const float u = Random::Range(rangeRadius / 6, rangeRadius / 3); // drawn on every call
    return needOffset ? d <= rangeRadius - u : d <= rangeRadius;
}

// A member that has become the lead meanwhile is the centre itself: walking it toward an old
// centre would drag the whole crowd's height down with it.
bool PlayerGroupControl::IsLeadNode(const Transform& member) const {
    return role && role->transform() == &member;
}

// The conditions are checked again each frame, so a fight, the member's removal or its promotion
// to lead ends the walk. The centre is the one passed at the start, while currentRange is read
// afresh.
Routine PlayerGroupControl::RoleMoveToTarget(Ref<Transform> member, Vector3 locaPos) {
    while (member && !isFight && !IsLeadNode(*member) &&
           !IsRoleInRange(*member, locaPos, currentRange, true)) {
        member->SetLocalPosition(
            MoveTowards(member->localPosition(), locaPos, kWalkSpeed * Time::deltaTime()));
        co_await EndOfFrame{};
    }
}

// Moves at most one member per call: the farthest one goes to a free slot, provided the slot is
// closer to the centre. That way a refill can tighten the disc but not loosen it.
void PlayerGroupControl::Supplement() {
    if (roleGroup.empty() || !range) return;
    const Vector3 centre = range->localPosition();
    const Vector3 slot = RandomRaduisPosition(centre, 1.2f, 5, angleCount, false);
    // Zero is the search's answer for no free slot.
    if (slot == Vec3::zero) return;
    RoleControl* farthest = nullptr;
    float farthestDistance = 0;
    for (const Ref<RoleControl>& member : roleGroup) {
        if (!member) continue;
        const float d = G::PointXZDistance(LocalOf(member), centre);
        if (!farthest || d > farthestDistance) {
            farthest = member.get();
            farthestDistance = d;
        }
    }
    if (farthest && farthestDistance > G::PointXZDistance(slot, centre))
        StartRoutine(RoleToTarget(farthest->transform(), slot));
}

bool PlayerGroupControl::IsApproach(Vector3 startPos, Vector3 targetPos, float raduis) {
    return G::PointXZDistance(startPos, targetPos) < raduis;
}

// The slot is fixed in the crowd's local space, so it travels with the crowd. Arrival ignores
// height, and MoveTowards stops at the target without overshooting, so a long frame cannot make
// the member swing around it.
Routine PlayerGroupControl::RoleToTarget(Ref<Transform> member, Vector3 targetPos) {
    while (member && !isFight && !IsLeadNode(*member) &&
           !IsApproach(member->localPosition(), targetPos, kArrived)) {
        member->SetLocalPosition(
            MoveTowards(member->localPosition(), targetPos, kWalkSpeed * Time::deltaTime()));
        co_await EndOfFrame{};
    }
}
