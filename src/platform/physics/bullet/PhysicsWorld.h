// The Bullet world of one engine, installed as its physics hook on first use. Each fixed step it
// pushes the poses of colliders whose transform moved (and rebuilds those whose shape, trigger flag,
// layer, scale or rigid body changed), takes one Bullet step of exactly the fixed delta, writes the
// poses of moving dynamic bodies back into their transforms and delivers the step's contact reports.
// Trigger pairs get an exact overlap test in place of Bullet's contact points, and capsules on boxes
// their own contact test. Owned by the Engine; it owns the Bullet side of every registered collider.
#pragma once

#include "platform/frame/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/util/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionObject;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace platform {

class Collider;
class ContactTracker;
struct Collision;
class LayerSettings;
class PlanarWorld;
class Rigidbody;
struct ColliderProxy;

class PhysicsWorld final : public PhysicsHook {
public:
    explicit PhysicsWorld(const LayerSettings& layers);
    ~PhysicsWorld() override;

    // The engine's world, created and installed with Engine::SetPhysics when there is none yet.
    static PhysicsWorld& Of(Engine& engine);
    static PhysicsWorld& Current() { return Of(Engine::Current()); }

    void Simulate(float fixedDeltaTime) override;
    // Brings the Bullet world up to date with the transforms and the components' settings; queries
    // see what the last sync saw.
    void SyncTransforms();

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers = true;

    // Called by colliders and rigid bodies from their enable and disable hooks.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void RigidbodyChanged(Rigidbody& body);

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    PlanarWorld& planar() { return *planar_; }
    // The buffer overlap queries fill; its contents last until the next query.
    std::vector<Collider*>& overlapResults() { return overlapResults_; }
    size_t colliderCount() const { return proxies_.size(); }
    size_t touchingPairCount() const;
    static ColliderProxy* ProxyOf(const Collider& collider) { return collider.proxy_; }

private:
    // Inside a step Bullet recomputes the bounds of awake objects itself; queries need them now.
    enum class Aabbs { ByStep, Now };
    void SyncAll(Aabbs aabbs);
    void Sync(ColliderProxy& proxy, Aabbs aabbs);
    bool NeedsRebuild(const ColliderProxy& proxy, const Vector3& scale) const;
    void Build(ColliderProxy& proxy, const Vector3& scale);
    void Release(ColliderProxy& proxy);
    bool PushPose(ColliderProxy& proxy, Aabbs aabbs);
    bool ApplyMoves(ColliderProxy& proxy, Rigidbody& body, Aabbs aabbs);
    void RestOrWake(ColliderProxy& proxy, bool moved);
    void UpdateBounds(btCollisionObject& object, Aabbs aabbs);
    void ReadBackPoses();
    // Marks the proxies built for the body, or (without one) every collider below the object, for
    // a rebuild; a sync pass that has gone past one of them runs again.
    void MarkStale(const Ref<Rigidbody>& body);
    void MarkStaleBelow(const GameObject& object, const Ref<Rigidbody>* onlyOf);

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<Collision> collision_; // what collision stays are told, reused
    std::unique_ptr<PlanarWorld> planar_;
    std::vector<Collider*> overlapResults_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox_, boxCapsule_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<ColliderProxy>> proxies_;
    std::vector<std::unique_ptr<ColliderProxy>> spareProxies_;
    std::array<uint32_t, 32> layerMasks_{};
    uint32_t nextSerial_ = 0;
    uint64_t departures_ = 0;  // colliders unregistered so far
    bool staleMarked_ = false; // a sync made proxies it had already passed stale
};

} // namespace platform
