// Exact yes/no overlap tests between the world's shapes (spheres, capsules, boxes), for trigger
// pairs: a trigger needs to know whether it is touched, not where, so these replace Bullet's contact
// generation (and its costly penetration solver) for them. Touching counts as overlapping.
#pragma once

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace platform {

// A sphere swept along a segment in world space: spheres (a point) and capsules (their spine).
struct SweptSphere {
    btVector3 p, q; // the spine's ends; equal for a sphere
    float radius = 0;
};

// False for shapes other than spheres and capsules.
bool AsSweptSphere(const btCollisionShape& shape, const btTransform& pose, SweptSphere& out);

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB);

// Where the segments [p1, q1] and [p2, q2] come closest, as fractions along each (0 at p, 1 at q).
void ClosestOnSegments(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2,
                       float& s, float& t);

// Squared distance from the segment [p, q], given in a box's own frame, to the box of the given
// half extents (0 when they meet); `at` receives where along the segment (0 at p, 1 at q) it is least.
float SegmentBoxDistanceSquared(const btVector3& p, const btVector3& q, const btVector3& half,
                                float* at = nullptr);

} // namespace platform
