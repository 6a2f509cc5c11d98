// Where a swept sphere (a sphere or capsule in world space) meets another shape: the signed distance
// between the surfaces, the normal and the point midway between them, for the gliding bodies' contacts,
// overlap queries and ray casts.
#pragma once

#include "platform/physics/ShapeOverlap.h"

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace platform {

struct RoundTouch {
    float distance = 0; // negative while they overlap
    btVector3 normal;   // from the other shape toward the swept sphere
    btVector3 point;
};

RoundTouch Measure(const SweptSphere& a, const SweptSphere& b);
// False for shapes other than spheres, capsules and boxes.
bool Measure(const SweptSphere& a, const btCollisionShape& shape, const btTransform& pose, RoundTouch& out);
// How far from the point the swept sphere's surface is (negative inside).
float SurfaceDistance(const SweptSphere& a, const btVector3& point);
// The first point of the swept sphere along the ray within `length`, from outside it.
bool RayHit(const SweptSphere& a, const btVector3& from, const btVector3& unit, float length, float& at,
            btVector3& normal);

} // namespace platform
