/*
 * The capsule's spine is moved into the box's frame, where the closest point between the two is
 * found exactly and turned into Bullet contact points. The dispatcher makes an instance through
 * CreateFunc, which sorts out the body order; the constructor gets a manifold, and
 * processCollision fills it each time it runs. Besides the closest point, the spine's ends can add
 * contacts, so that a lying capsule has more than one support.
 */
#include "platform/physics/bullet/CapsuleBoxAlgorithm.h"

#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>
#include <cmath>
#include <new>

namespace platform {
namespace {

// A squared distance up to this means the spine touches or enters the box, and no direction can be
// taken from it.
constexpr float kTiny = 1e-12f;

btVector3 Clamped(const btVector3& p, const btVector3& half) {
    return {std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
            std::clamp(p.z(), -half.z(), half.z())};
}

} // namespace

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* capsule,
                                         const btCollisionObjectWrapper* box, bool swapped)
    : btActivatingCollisionAlgorithm(info, capsule, box), swapped_(swapped) {
    // The manifold is made capsule first even when the bodies come swapped, so the box is its
    // second body, the one Bullet expects contact normals to lie on. If the pair need not collide
    // it stays null and processCollision does nothing.
    if (m_dispatcher->needsCollision(capsule->getCollisionObject(), box->getCollisionObject()))
        manifold_ = m_dispatcher->getNewManifold(capsule->getCollisionObject(), box->getCollisionObject());
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    // The manifold belongs to the dispatcher's pool, so it has to go back there.
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                           btManifoldResult* result) {
    if (!manifold_) return;
    // Bodies arrive in the dispatcher's order, not the constructor's, so swapped_ has to be
    // applied again here.
    const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const btVector3 half =
        static_cast<const btBoxShape*>(boxWrap->getCollisionShape())->getHalfExtentsWithMargin();
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btTransform toBox = boxPose.inverse() * capsuleWrap->getWorldTransform();
    btVector3 tip(0, 0, 0);
    tip[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 p = toBox * tip, q = toBox * -tip;
    const float radius = float(capsule.getRadius());
    // Contacts are made slightly before touching, up to Bullet's breaking threshold, so distances
    // passed on can be positive.
    const float reach = radius + float(manifold_->getContactBreakingThreshold());
    // Must come before the first add, since the result writes its points into this manifold.
    result->setPersistentManifold(manifold_);

    // Normals lie on the box and point toward the capsule; points are on the box's surface.
    auto add = [&](const btVector3& normal, const btVector3& onBox, float distance) {
        // A normal is a direction and takes the rotation only; a point takes the whole pose.
        result->addContactPoint(boxPose.getBasis() * normal, boxPose * onBox, distance);
    };
    float at = 0;
    const float closest = SegmentBoxDistanceSquared(p, q, half, &at);
    if (closest <= reach * reach) {
        const btVector3 spine = p + (q - p) * at;
        if (closest > kTiny) {
            const btVector3 onBox = Clamped(spine, half);
            const float d = std::sqrt(closest);
            // Distance is from surface to surface, negative when they overlap: a spine 0.4 from
            // the box with radius 0.5 gives -0.1.
            add((spine - onBox) / d, onBox, d - radius);
        } else {
            // The spine is inside: push out through the nearest face.
            int axis = 0;
            float depth = INFINITY, side = 1;
            for (int i = 0; i < 3; ++i)
                for (float s : {-1.0f, 1.0f}) {
                    // With half extents of 1 and the spine at (0.9, 0, 0), the +x face is 0.1 away
                    // and the -x face 1.9. The normal becomes +x, the point (1, 0, 0), and with
                    // radius 0.5 the distance is -0.6.
                    const float toFace = half[i] - s * spine[i];
                    if (toFace < depth) depth = toFace, axis = i, side = s;
                }
            btVector3 normal(0, 0, 0);
            normal[axis] = side;
            btVector3 onFace = spine;
            onFace[axis] = side * half[axis];
            add(normal, onFace, -depth - radius);
        }
        // A capsule lying along a face rests on both ends (the closest point may be one of them).
        for (const float end : {0.0f, 1.0f}) {
            // This end was already added as the closest point.
            if (end == at) continue;
            const btVector3 tipPoint = end == 0 ? p : q;
            const btVector3 onBox = Clamped(tipPoint, half);
            const float d = float((tipPoint - onBox).length());
            // An end inside the box has no direction to its own clamped point, so it is skipped
            // rather than divided by zero.
            if (d > 1e-6f && d <= reach) add((tipPoint - onBox) / d, onBox, d - radius);
        }
    }
    // Points from earlier steps stay in the manifold; refreshing moves them with the bodies and
    // drops those that have separated, so it runs even when nothing was added above.
    if (manifold_->getNumContacts()) result->refreshContactPoints();
}

btCollisionAlgorithm*
CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                          const btCollisionObjectWrapper* body0,
                                                          const btCollisionObjectWrapper* body1) {
    // The dispatcher owns this memory, hence placement new. With m_swapped set, body0 is the box,
    // and the arguments are turned round because the constructor takes the capsule first.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return m_swapped ? new (memory) CapsuleBoxAlgorithm(info, body1, body0, true)
                     : new (memory) CapsuleBoxAlgorithm(info, body0, body1, false);
}

} // namespace platform
