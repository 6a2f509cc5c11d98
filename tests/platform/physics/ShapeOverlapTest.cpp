// The exact overlap tests that stand in for Bullet's for trigger pairs: checked against Bullet's own
// GJK distance on random poses, plus the boundary cases that matter.
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/bullet/BulletConvert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>

using namespace platform;

namespace {

std::unique_ptr<btConvexShape> MakeShape(int kind) {
    switch (kind) {
    case 0:
        return std::make_unique<btSphereShape>(0.5f);
    case 1:
        return std::make_unique<btCapsuleShape>(0.3f, 1.2f);
    default: {
        // Bullet rounds a box's edges by its margin; the colliders' boxes are sharp.
        auto box = std::make_unique<btBoxShape>(btVector3(0.4f, 0.7f, 0.25f));
        box->setMargin(0);
        return box;
    }
    }
}

// Bullet's distance between the two shapes, margins included (negative when they overlap).
float BulletDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                     const btTransform& tb) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&a, &b, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    return float(out.m_distance);
}

btTransform RandomPose(std::mt19937& rng) {
    std::uniform_real_distribution<float> offset(-1.6f, 1.6f), unit(-1, 1);
    btQuaternion turn(btVector3(unit(rng), unit(rng), unit(rng)).normalized(), 3.14159f * unit(rng));
    return btTransform(turn, btVector3(offset(rng), offset(rng), offset(rng)));
}

TEST(PhysicsShapes, OverlapAgreesWithBulletOnRandomPoses) {
    std::mt19937 rng(7);
    int compared = 0;
    for (int i = 0; i < 3000; ++i) {
        const int kindA = i % 3, kindB = (i / 3) % 3;
        auto a = MakeShape(kindA), b = MakeShape(kindB);
        const btTransform ta = RandomPose(rng), tb = RandomPose(rng);
        const float distance = BulletDistance(*a, ta, *b, tb);
        if (std::fabs(distance) < 2e-3f) continue; // too close to call for either side
        ++compared;
        EXPECT_EQ(ShapesOverlap(*a, ta, *b, tb), distance < 0)
            << "shapes " << kindA << "/" << kindB << " at case " << i << ", Bullet distance " << distance;
    }
    EXPECT_GT(compared, 2500);
}

struct OverlapCase {
    const char* name;
    int kindA, kindB;  // 0 sphere r 0.5, 1 capsule r 0.3 spine 1.2 along y, 2 box half (0.4, 0.7, 0.25)
    btTransform poseB; // A sits at the origin
    bool overlap;
};

const btQuaternion kNone = btQuaternion::getIdentity();
const btQuaternion kLieAlongX(btVector3(0, 0, 1), 3.14159265f / 2);
const btQuaternion kTurnY45(btVector3(0, 1, 0), 3.14159265f / 4);

TEST(PhysicsShapes, TouchingCountsAndNearMissesDoNot) {
    const OverlapCase cases[] = {
        {"SpheresTouching", 0, 0, btTransform(kNone, btVector3(0.999f, 0, 0)), true},
        {"SpheresApart", 0, 0, btTransform(kNone, btVector3(1.001f, 0, 0)), false},
        {"SphereOnCapsuleCap", 1, 0, btTransform(kNone, btVector3(0, 0.6f + 0.3f + 0.499f, 0)), true},
        {"SphereBeyondCapsuleCap", 1, 0, btTransform(kNone, btVector3(0, 0.6f + 0.3f + 0.501f, 0)), false},
        {"CapsulesCrossed", 1, 1, btTransform(kLieAlongX, btVector3(0, 0, 0.599f)), true},
        {"CapsulesCrossedApart", 1, 1, btTransform(kLieAlongX, btVector3(0, 0, 0.601f)), false},
        {"SphereNearBoxCorner", 2, 0, btTransform(kNone, btVector3(0.4f + 0.35f, 0.7f + 0.35f, 0.25f)), true},
        {"SphereOffBoxCorner", 2, 0, btTransform(kNone, btVector3(0.4f + 0.36f, 0.7f + 0.36f, 0.25f)), false},
        // 0.25 above the top face and 0.1 beside the edge: sqrt(0.0725) = 0.269 from the edge.
        {"CapsuleAcrossBoxEdge", 2, 1, btTransform(kLieAlongX, btVector3(0, 0.7f + 0.25f, 0.25f + 0.1f)),
         true},
        {"CapsuleBesideBoxEdge", 2, 1, btTransform(kLieAlongX, btVector3(0, 0.7f + 0.25f, 0.25f + 0.17f)),
         false},
        {"CapsuleOverBoxTop", 2, 1, btTransform(kLieAlongX, btVector3(0, 0.7f + 0.301f, 0)), false},
        {"CapsuleSpineThroughBox", 2, 1, btTransform(kNone, btVector3(0, 0, 0)), true},
        {"BoxesFaceToFace", 2, 2, btTransform(kNone, btVector3(0.799f, 0, 0)), true},
        // Turned 45 degrees, the second box reaches (0.4 + 0.25) * sqrt(1/2) = 0.4596 toward the first.
        {"TurnedBoxEdgeClear", 2, 2, btTransform(kTurnY45, btVector3(0.4f + 0.465f, 0, 0)), false},
        {"TurnedBoxEdgeIn", 2, 2, btTransform(kTurnY45, btVector3(0.4f + 0.455f, 0, 0)), true},
    };
    const btTransform origin = btTransform::getIdentity();
    for (const OverlapCase& c : cases) {
        auto a = MakeShape(c.kindA), b = MakeShape(c.kindB);
        EXPECT_EQ(ShapesOverlap(*a, origin, *b, c.poseB), c.overlap) << c.name;
        EXPECT_EQ(ShapesOverlap(*b, c.poseB, *a, origin), c.overlap) << c.name << " (swapped)";
    }
}

} // namespace
