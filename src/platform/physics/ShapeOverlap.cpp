/*
 * Overlap is decided by reducing each shape to one of two forms: a segment with a radius (sphere
 * or capsule) or an oriented box. ShapesOverlap converts both shapes and picks the test for the
 * pair: segment to segment, segment to box, or separating axes for two boxes. The round tests
 * compare squared distances with the squared reach, so they need no square root. Nothing is kept
 * between calls.
 */
#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

// Below this a squared length counts as zero, which for a segment means a length of 1e-6.
constexpr float kTiny = 1e-12f;

struct Box {
    btTransform pose;
    btVector3 half;
};

// Leaves out untouched when the shape is not a box. The type test must come first, as it is what
// makes the static_cast valid.
bool AsBox(const btCollisionShape& shape, const btTransform& pose, Box& out) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    out = {pose, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()};
    return true;
}

float SegmentSegmentDistanceSquared(const SweptSphere& a, const SweptSphere& b) {
    float s = 0, t = 0;
    ClosestOnSegments(a.p, a.q, b.p, b.q, s, t);
    return ((a.p + (a.q - a.p) * s) - (b.p + (b.q - b.p) * t)).length2();
}

// Separating axis test of two boxes (Ericson 4.4.1); touching boxes are not separated.
bool BoxesOverlap(const Box& a, const Box& b) {
    // The boxes are apart exactly when their projections are disjoint on one of 15 axes: three
    // face normals of each box and the nine cross products of their edges. r holds b's axes in a's
    // frame, and t the centre offset in that frame.
    const btMatrix3x3& ba = a.pose.getBasis();
    const btMatrix3x3& bb = b.pose.getBasis();
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ba.getColumn(i).dot(bb.getColumn(j));
            // Near-zero cross products make both sides of the edge tests almost zero, where
            // rounding alone could report a gap; the small addition tips such cases towards
            // overlap.
            absR[i][j] = std::fabs(r[i][j]) + 1e-6f; // parallel edges give a zero cross product
        }
    const btVector3 d = b.pose.getOrigin() - a.pose.getOrigin();
    const float t[3] = {float(d.dot(ba.getColumn(0))), float(d.dot(ba.getColumn(1))),
                        float(d.dot(ba.getColumn(2)))};
    const btVector3& ea = a.half;
    const btVector3& eb = b.half;
    // Face normals of a. For aligned boxes of half extent 0.5 with centres 1.2 apart on x, 1.2
    // exceeds about 1.0, so they are apart; at 1.0 they still count as touching.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) > ea[i] + eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2])
            return false;
    for (int j = 0; j < 3; ++j)
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
            ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j] + eb[j])
            return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so
            // those two extents drop out and only the other two of each box contribute.
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    return true;
}

bool RoundMeetsBox(const SweptSphere& round, const Box& box) {
    // The box's pose has no scale, so distances measured in its frame equal those in the world.
    const btTransform toBox = box.pose.inverse();
    const float reach = round.radius;
    return SegmentBoxDistanceSquared(toBox * round.p, toBox * round.q, box.half) <= reach * reach;
}

} // namespace

bool AsSweptSphere(const btCollisionShape& shape, const btTransform& pose, SweptSphere& out) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // Both ends at the centre make a segment of zero length, which the distance functions
        // accept.
        out = {pose.getOrigin(), pose.getOrigin(),
               float(static_cast<const btSphereShape&>(shape).getRadius())};
        return true;
    }
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 tip(0, 0, 0);
        // Bullet's half height leaves out the caps, so the tip is a cap centre: half height 0.5
        // along Y gives spine ends at (0, 0.5, 0) and (0, -0.5, 0).
        tip[capsule.getUpAxis()] = capsule.getHalfHeight();
        out = {pose * tip, pose * -tip, float(capsule.getRadius())};
        return true;
    }
    return false;
}

// Ericson, Real-Time Collision Detection, 5.1.9.
void ClosestOnSegments(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2,
                       float& s, float& t) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float e = d2.length2(), f = d2.dot(r), l = d1.length2();
    s = 0, t = 0;
    // Segments of no length are handled first, because the divisions below need l and e above
    // zero. Two points leave both fractions at 0; one point is projected onto the other segment.
    if (l <= kTiny && e <= kTiny) return;
    if (l <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    const float c = d1.dot(r);
    if (e <= kTiny) {
        s = std::clamp(-c / l, 0.0f, 1.0f);
        return;
    }
    const float along = d1.dot(d2), denom = l * e - along * along;
    // Parallel segments have no single closest pair, so s starts at 0 and t follows from it.
    s = denom > kTiny ? std::clamp((along * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (along * s + f) / e;
    // When t has to be clamped, s is no longer the best match and is found again for that end. For
    // (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), s is clamped from 1.5 to 1 and t comes out as -0.5; t
    // becomes 0 and s stays 1.
    if (t < 0) {
        t = 0;
        s = std::clamp(-c / l, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = std::clamp((along - c) / l, 0.0f, 1.0f);
    }
}

float SegmentBoxDistanceSquared(const btVector3& p, const btVector3& q, const btVector3& half, float* at) {
    // Along the segment the squared distance is a quadratic between the points where a coordinate
    // crosses a face plane; the least of each piece's minimum is the answer.
    const btVector3 d = q - p;
    // Room for both ends and two face crossings on each of three axes.
    std::array<float, 8> cuts{0, 1};
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        // A coordinate that does not change crosses no face, and dividing by it would blow up.
        if (std::fabs(d[i]) <= kTiny) continue;
        for (float face : {-half[i], half[i]}) {
            const float crossing = (face - p[i]) / d[i];
            if (crossing > 0 && crossing < 1) cuts[count++] = crossing;
        }
    }
    for (int k = 1; k < count; ++k) // at most eight: insertion sort
        for (int j = k; j > 0 && cuts[j] < cuts[j - 1]; --j)
            std::swap(cuts[j], cuts[j - 1]);
    float best = INFINITY, bestAt = 0;
    for (int k = 0; k + 1 < count; ++k) {
        const float lo = cuts[k], hi = cuts[k + 1], mid = 0.5f * (lo + hi);
        // (a t^2 + b t + c) for the axes outside the box on this piece.
        float a = 0, b = 0, c = 0;
        for (int i = 0; i < 3; ++i) {
            // No coordinate crosses a face within a piece, so its midpoint tells for the whole
            // piece which axes lie outside and on which side.
            const float x = p[i] + d[i] * mid;
            if (x >= -half[i] && x <= half[i]) continue;
            const float offset = p[i] - (x < 0 ? -half[i] : half[i]);
            a += d[i] * d[i];
            b += 2 * d[i] * offset;
            c += offset * offset;
        }
        // An inside piece has all coefficients zero and gives distance 0 at hi. For p = (-2, 2,
        // 0), q = (2, 2, 0) and half extents of 1, the first piece is 0 to 0.25 with a = 16, b =
        // -8, c = 2, so t = 0.25 and the value is 1.
        const float t = a > kTiny ? std::clamp(-b / (2 * a), lo, hi) : (b > 0 ? lo : hi);
        const float value = std::max((a * t + b) * t + c, 0.0f);
        // The strict test keeps the earliest of equal minima, so a segment along a face reports
        // where that stretch begins.
        if (value < best) best = value, bestAt = t;
    }
    if (at) *at = bestAt;
    return best;
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
    SweptSphere roundA, roundB;
    Box boxA, boxB;
    const bool aRound = AsSweptSphere(a, poseA, roundA), bRound = AsSweptSphere(b, poseB, roundB);
    if (aRound && bRound) {
        const float reach = roundA.radius + roundB.radius;
        return SegmentSegmentDistanceSquared(roundA, roundB) <= reach * reach;
    }
    const bool aBox = AsBox(a, poseA, boxA), bBox = AsBox(b, poseB, boxB);
    if (aRound && bBox) return RoundMeetsBox(roundA, boxB);
    if (aBox && bRound) return RoundMeetsBox(roundB, boxA);
    // A pair with a shape that is neither round nor a box counts as not overlapping.
    return aBox && bBox && BoxesOverlap(boxA, boxB);
}

} // namespace platform
