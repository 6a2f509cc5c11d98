/*
 * Chooses a place by trial: FindFreeSpot draws random points in the disc, measures each with
 * NearestMemberDistance and returns the first with enough clearance, or else the best it saw.
 */
#include "characters/groups/GroupPlacement.h"

#include "characters/RoleControl.h"
#include "data/G.h"
#include "platform/util/Random.h"

#include <algorithm>
#include <limits>

using namespace platform;

namespace {
// The horizontal distance from `spot` to the nearest listed member; infinite with none.
float NearestMemberDistance(const Vector3& spot, const std::vector<Ref<RoleControl>>& members) {
    float nearest = std::numeric_limits<float>::infinity();
    for (const Ref<RoleControl>& member : members)
        if (member) nearest = std::min(nearest, G::PointXZDistance(member->transform()->position(), spot));
    return nearest;
}
} // namespace

Vector3 FindFreeSpot(const Vector3& center, float radius, float spacing,
                     const std::vector<Ref<RoleControl>>& members) {
    Vector3 best = center;
    // Lower than any real distance, so the first rejected try already replaces the centre.
    float bestDistance = -1;
    for (int attempt = 0; attempt < kMaxPlacementTries; ++attempt) {
        // The flat offset's y becomes world z: with radius 5, (0.6, -0.2) moves the spot 3 along x
        // and -1 along z.
        const Vector2 offset = Random::insideUnitCircle() * radius;
        const Vector3 candidate(center.x + offset.x, center.y, center.z + offset.y);
        const float distance = NearestMemberDistance(candidate, members);
        if (distance >= spacing) return candidate;
        if (distance > bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}
