/*
 * Reduces a contact between a swept sphere and a sphere, capsule or box to two nearest points and
 * the radii around them, from which the normal, signed distance and midpoint follow. The shape
 * overload of Measure first tries to read the shape as a swept sphere for the segment version; a
 * box goes to TouchBox, which works in the box's frame and turns the result back to world space.
 * RayHit takes the nearest of the cap and side hits, after SurfaceDistance has refused rays that
 * start inside.
 */
#include "platform/physics/grid/RoundContact.h"

#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// For squared lengths: the square of the 1e-6 that plain lengths are held against.
constexpr float kTiny = 1e-12f;

// Two points on the spines (or the box) and the radii around them make the touch.
RoundTouch Between(const btVector3& onA, float radiusA, const btVector3& onB, float radiusB,
                   const btVector3& fallbackNormal) {
    const btVector3 d = onA - onB;
    const float length = float(d.length());
    RoundTouch touch;
    // Where the points coincide, d has no direction and dividing by its length would fail.
    touch.normal = length > 1e-6f ? d / length : fallbackNormal;
    // Points 0.7 apart with radii 0.5 and 0.3 give -0.1: an overlap of 0.1.
    touch.distance = length - radiusA - radiusB;
    touch.point = ((onA - touch.normal * radiusA) + (onB + touch.normal * radiusB)) * 0.5f;
    return touch;
}

RoundTouch TouchBox(const SweptSphere& a, const btVector3& half, const btTransform& pose) {
    // The inverse transposes the basis, so the pose must be free of scale; the radius then holds
    // in the box's frame too.
    const btTransform toBox = pose.inverse();
    const btVector3 p = toBox * a.p, q = toBox * a.q;
    float at = 0;
    SegmentBoxDistanceSquared(p, q, half, &at);
    const btVector3 s = p + (q - p) * at;
    // The box's nearest point to s, which is s itself when s lies inside; the test below relies on
    // that.
    const btVector3 k(std::clamp(s.x(), -half.x(), half.x()), std::clamp(s.y(), -half.y(), half.y()),
                      std::clamp(s.z(), -half.z(), half.z()));
    RoundTouch touch;
    if ((s - k).length2() > kTiny) {
        touch = Between(s, a.radius, k, 0, btVector3(0, 1, 0));
    } else {
        // The spine is inside: out through the nearest face.
        int axis = 0;
        float least = INFINITY;
        for (int i = 0; i < 3; ++i)
            if (const float depth = half[i] - std::fabs(s[i]); depth < least) least = depth, axis = i;
        btVector3 n(0, 0, 0);
        n[axis] = s[axis] < 0 ? -1.0f : 1.0f;
        touch.normal = n;
        // With s 0.2 below the face and a radius of 0.5 this is -0.7, the way along n until the
        // surfaces just touch.
        touch.distance = -least - a.radius;
        touch.point = s + n * (least - a.radius) * 0.5f;
    }
    // A direction takes the rotation alone, a point the shift as well.
    touch.normal = pose.getBasis() * touch.normal;
    touch.point = pose * touch.point;
    return touch;
}

// The smallest root t >= 0 of |o + t d|^2 = r^2 with |d| = 1, for a ray from outside.
bool RaySphere(const btVector3& o, const btVector3& d, float r, float& t) {
    const float b = float(o.dot(d)), c = float(o.length2()) - r * r;
    const float disc = b * b - c;
    if (disc < 0) return false;
    // The smaller root is the entry. From 5 away, straight at a radius of 1: b = -5, c = 24, disc
    // = 1, t = 4.
    t = -b - std::sqrt(disc);
    return t >= 0;
}

} // namespace

RoundTouch Measure(const SweptSphere& a, const SweptSphere& b) {
    float s = 0, t = 0;
    ClosestOnSegments(a.p, a.q, b.p, b.q, s, t);
    return Between(a.p + (a.q - a.p) * s, a.radius, b.p + (b.q - b.p) * t, b.radius, btVector3(1, 0, 0));
}

bool Measure(const SweptSphere& a, const btCollisionShape& shape, const btTransform& pose, RoundTouch& out) {
    SweptSphere b;
    if (AsSweptSphere(shape, pose, b)) {
        out = Measure(a, b);
        return true;
    }
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    out = TouchBox(a, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), pose);
    return true;
}

float SurfaceDistance(const SweptSphere& a, const btVector3& point) {
    const btVector3 spine = a.q - a.p;
    const float l = float(spine.length2());
    // A sphere has no spine to project on, so its one centre is used instead of dividing by zero.
    const float s = l > kTiny ? std::clamp(float((point - a.p).dot(spine)) / l, 0.0f, 1.0f) : 0.0f;
    return float((point - (a.p + spine * s)).length()) - a.radius;
}

bool RayHit(const SweptSphere& a, const btVector3& from, const btVector3& unit, float length, float& at,
            btVector3& normal) {
    if (SurfaceDistance(a, from) <= 0) return false; // a ray from inside passes through
    float best = INFINITY;
    float t = 0;
    // The caps.
    for (const btVector3& end : {a.p, a.q})
        if (RaySphere(from - end, unit, a.radius, t) && t < best) best = t;
    // The side of the cylinder between them.
    const btVector3 spine = a.q - a.p;
    const float spineLength = float(spine.length());
    if (spineLength > 1e-6f) {
        const btVector3 axis = spine / spineLength;
        const btVector3 o = from - a.p;
        const btVector3 oPerp = o - axis * o.dot(axis), dPerp = unit - axis * unit.dot(axis);
        // Without the parts along the axis, the side becomes a circle in a plane. A ray parallel
        // to the axis has qa near 0 and can enter by the caps only.
        const float qa = float(dPerp.length2()), qb = float(oPerp.dot(dPerp));
        const float qc = float(oPerp.length2()) - a.radius * a.radius;
        const float disc = qb * qb - qa * qc;
        if (qa > kTiny && disc >= 0) {
            t = (-qb - std::sqrt(disc)) / qa;
            // The quadratic describes an endless cylinder; hits beyond the spine's ends are left
            // to the caps.
            const float along = float((o + unit * t).dot(axis));
            if (t >= 0 && along >= 0 && along <= spineLength && t < best) best = t;
        }
    }
    // A miss leaves best at infinity, and at and normal stay untouched.
    if (!(best <= length)) return false;
    at = best;
    const btVector3 hit = from + unit * best;
    const float l = float(spine.length2());
    const float s = l > kTiny ? std::clamp(float((hit - a.p).dot(spine)) / l, 0.0f, 1.0f) : 0.0f;
    normal = (hit - (a.p + spine * s)).normalized();
    return true;
}

} // namespace platform
