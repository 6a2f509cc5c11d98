#include "platform/physics/bullet/PhysicsWorld.h"

#include "platform/object/ComponentKind.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactReports.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/CapsuleBoxAlgorithm.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/grid/PlanarWorld.h"
#include "platform/util/Log.h"

#include <btBulletDynamicsCommon.h>

namespace platform {
namespace {

constexpr float kGravity = -9.81f;
// Four solver iterations: the game's solid contacts are crowd members nudging each other apart under
// heavy drag, which needs no more (six cost 7% more per crowd step). A body sleeps below about 0.1 m/s.
constexpr int kSolverIterations = 4;
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Bullet's own filtering puts static and kinematic objects in one group masked against itself, so
// kinematic bodies would never meet static triggers. Ours: the layer matrix (in the proxies' group
// and mask), then whether the pair can report anything at all.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
            !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
            return false;
        return CanInteract(*static_cast<btCollisionObject*>(a->m_clientObject),
                           *static_cast<btCollisionObject*>(b->m_clientObject));
    }
};

// Trigger pairs get an exact overlap test instead of Bullet's contact points; solid pairs go the
// usual way and leave their contacts in manifolds.
class ReportingDispatcher final : public btCollisionDispatcher {
public:
    ReportingDispatcher(btCollisionConfiguration* configuration, ContactTracker& tracker)
        : btCollisionDispatcher(configuration), tracker_(tracker) {
        setNearCallback(&NearCallback);
    }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!((a.getUserIndex() | b.getUserIndex()) & BodyFlag::Trigger)) {
            if (BoundsApart(*pair.m_pProxy0, *pair.m_pProxy1)) return Forget(pair, dispatcher);
            return defaultNearCallback(pair, dispatcher, info);
        }
        if (ShapesOverlap(*a.getCollisionShape(), a.getWorldTransform(), *b.getCollisionShape(),
                          b.getWorldTransform()))
            static_cast<ReportingDispatcher&>(dispatcher).tracker_.AddTriggerTouch(a, b);
    }

    // The broadphase keeps a pair while its padded bounds overlap, and Bullet keeps a contact
    // manifold for each such pair. In a packed crowd most of them are neighbours a little apart: once
    // their true bounds (which already carry the contact margin) are apart, the narrow phase could
    // only empty the manifold, so the pair gives it back instead, and only pairs that may touch hold
    // one. It comes back as soon as the bounds meet again.
    static bool BoundsApart(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
        return !TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
    }
    static void Forget(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
        if (!pair.m_algorithm) return;
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }

    ContactTracker& tracker_;
};

} // namespace

PhysicsWorld::PhysicsWorld(const LayerSettings& layers)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      contacts_(std::make_unique<ContactTracker>()), collision_(std::make_unique<Collision>()),
      capsuleBox_(std::make_unique<CapsuleBoxAlgorithm::CreateFunc>()),
      boxCapsule_(std::make_unique<CapsuleBoxAlgorithm::CreateFunc>()),
      dispatcher_(std::make_unique<ReportingDispatcher>(configuration_.get(), *contacts_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    boxCapsule_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, boxCapsule_.get());
    world_->setGravity(btVector3(0, kGravity, 0));
    // Only awake objects get their bounds recomputed each step; static colliders sleep and are
    // updated by hand when they move.
    world_->setForceUpdateAllAabbs(false);
    // No body uses continuous collision, so bounds need not be swept to the predicted pose.
    world_->getDispatchInfo().m_useContinuous = false;
    world_->getSolverInfo().m_numIterations = kSolverIterations;
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    for (int layer = 0; layer < LayerSettings::kLayerCount; ++layer)
        layerMasks_[layer] = layers.CollisionMask(layer);
    planar_ = std::make_unique<PlanarWorld>(layerMasks_);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& proxy : proxies_) {
        Release(*proxy);
        if (Collider* c = proxy->collider.get()) {
            c->proxy_ = nullptr;
            c->world_ = nullptr;
        }
    }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* world = dynamic_cast<PhysicsWorld*>(engine.physics())) return *world;
    if (engine.physics()) Log::Warning("PhysicsWorld replaces the engine's other physics hook");
    auto owned = std::make_unique<PhysicsWorld>(engine.app().Get<LayerSettings>());
    PhysicsWorld& world = *owned;
    engine.SetPhysics(std::move(owned));
    return world;
}

size_t PhysicsWorld::touchingPairCount() const {
    return contacts_->pairCount();
}

Vector3 PhysicsWorld::gravity() const {
    return FromBullet(world_->getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    world_->setGravity(ToBullet(gravity));
    // Bullet hands the new gravity to awake bodies only.
    for (auto& proxy : proxies_)
        if (btRigidBody* b = proxy->built ? proxy->rigidBody() : nullptr;
            b && proxy->useGravity && !proxy->kinematic) {
            b->setGravity(ToBullet(gravity));
            b->activate();
        }
}

void PhysicsWorld::Simulate(float fixedDeltaTime) {
    SyncAll(Aabbs::ByStep);
    contacts_->BeginStep();
    // The gliding bodies meet Bullet's colliders where the last sync put them, as Bullet's do.
    planar_->Step(fixedDeltaTime, proxies_, *contacts_);
    world_->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    ReadBackPoses();
    DeliverReports(*contacts_, contacts_->EndStep(*dispatcher_), departures_, *collision_);
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.proxy_) return;
    std::unique_ptr<ColliderProxy> proxy;
    if (spareProxies_.empty()) {
        proxy = std::make_unique<ColliderProxy>();
    } else {
        // Characters come and go all through a fight: their records are reused.
        proxy = std::move(spareProxies_.back());
        spareProxies_.pop_back();
        *proxy = ColliderProxy{};
    }
    proxy->collider = &collider;
    proxy->owner = &collider;
    proxy->transform = collider.transform();
    proxy->serial = ++nextSerial_;
    proxy->index = static_cast<uint32_t>(proxies_.size());
    collider.proxy_ = proxy.get();
    collider.world_ = this;
    proxies_.push_back(std::move(proxy)); // built at the next sync
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    const bool carriedBody = proxy->carriesBody();
    const Ref<Rigidbody> body = proxy->body;
    Release(*proxy);
    ++departures_;
    collider.proxy_ = nullptr;
    collider.world_ = nullptr;
    const uint32_t index = proxy->index;
    spareProxies_.push_back(std::move(proxies_[index]));
    if (index + 1 != proxies_.size()) {
        proxies_[index] = std::move(proxies_.back());
        proxies_[index]->index = index;
    }
    proxies_.pop_back();
    if (carriedBody) MarkStale(body); // another collider of the body takes it over
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& body) {
    // Every collider that moves with the body is below it.
    MarkStaleBelow(*body.gameObject(), nullptr);
}

void PhysicsWorld::MarkStale(const Ref<Rigidbody>& body) {
    if (Rigidbody* live = body.get()) return MarkStaleBelow(*live->gameObject(), &body);
    for (auto& proxy : proxies_)
        if (proxy->built && !proxy->stale && proxy->body == body) {
            proxy->stale = true;
            staleMarked_ = true;
        }
}

void PhysicsWorld::MarkStaleBelow(const GameObject& object, const Ref<Rigidbody>* onlyOf) {
    for (const auto& component : object.components()) {
        auto* c = ComponentAs<Collider>(*component);
        ColliderProxy* proxy = c ? c->proxy_ : nullptr;
        if (!proxy || proxy->stale || (onlyOf && !(proxy->built && proxy->body == *onlyOf))) continue;
        proxy->stale = true;
        if (proxy->built) staleMarked_ = true;
    }
    for (const auto& child : object.children())
        MarkStaleBelow(*child, onlyOf);
}

void PhysicsWorld::SyncTransforms() {
    SyncAll(Aabbs::Now);
}

void PhysicsWorld::SyncAll(Aabbs aabbs) {
    do {
        staleMarked_ = false;
        for (size_t i = 0; i < proxies_.size(); ++i)
            Sync(*proxies_[i], aabbs);
    } while (staleMarked_);
}

void PhysicsWorld::Sync(ColliderProxy& proxy, Aabbs aabbs) {
    // A gliding body whose transform was written has most likely moved, and placing it takes the
    // whole world pose: one refresh then serves every read below, instead of part by part first.
    if (proxy.kind == ColliderProxy::Kind::Planar) proxy.transform->localToWorldMatrix();
    const Vector3 scale = glm::abs(proxy.transform->lossyScale());
    if (NeedsRebuild(proxy, scale)) {
        const Ref<Rigidbody> previousBody = proxy.body;
        const bool carriedBody = proxy.carriesBody();
        Release(proxy);
        Build(proxy, scale);
        // The body lost the collider that carried it: another of its colliders takes over.
        if (Rigidbody* previous = previousBody.get(); carriedBody && previous && !previous->primary_)
            MarkStale(previousBody);
        return;
    }
    if (proxy.kind == ColliderProxy::Kind::Planar) return planar_->Sync(proxy);
    bool moved = PushPose(proxy, aabbs);
    if (proxy.kind == ColliderProxy::Kind::Body) {
        Rigidbody& body = *proxy.rigidbody;
        ApplyBodySettings(proxy, body, world_->getGravity(), false);
        moved = ApplyMoves(proxy, body, aabbs) || moved;
    }
    if (proxy.kind == ColliderProxy::Kind::Follower ||
        (proxy.kind == ColliderProxy::Kind::Body && proxy.kinematic))
        RestOrWake(proxy, moved);
}

// A kinematic volume that stands still sleeps, so that Bullet stops recomputing its bounds: trigger
// pairs are tested whatever the state of their objects, and a move wakes it before the step. It
// sleeps one sync late, after a step has seen it still and set its sweep velocity to zero.
void PhysicsWorld::RestOrWake(ColliderProxy& proxy, bool moved) {
    btCollisionObject& o = *proxy.object;
    if (moved) {
        proxy.stillSyncs = 0;
        if (o.getActivationState() == ISLAND_SLEEPING) o.forceActivationState(DISABLE_DEACTIVATION);
    } else if (proxy.stillSyncs < 2 && ++proxy.stillSyncs == 2) {
        o.forceActivationState(ISLAND_SLEEPING);
    }
}

bool PhysicsWorld::NeedsRebuild(const ColliderProxy& proxy, const Vector3& scale) const {
    if (!proxy.built || proxy.stale) return true;
    const Collider& c = *proxy.owner;
    if (c.isTrigger != proxy.trigger || c.center != proxy.center || c.ShapeSize() != proxy.size ||
        scale != proxy.scale || c.gameObject()->layer() != proxy.layer ||
        proxy.transform->parent() != proxy.parent)
        return true;
    if (proxy.kind == ColliderProxy::Kind::Static) return false;
    if (proxy.rigidbody->isKinematic != proxy.kinematic) return true;
    // A body that starts or stops gliding moves between Bullet and the PlanarWorld.
    return (proxy.kind == ColliderProxy::Kind::Body || proxy.kind == ColliderProxy::Kind::Planar) &&
           (proxy.kind == ColliderProxy::Kind::Planar) !=
               (proxy.round && PlanarWorld::Glides(*proxy.rigidbody, c));
}

void PhysicsWorld::Build(ColliderProxy& proxy, const Vector3& scale) {
    using Kind = ColliderProxy::Kind;
    Collider& c = *proxy.owner;
    const Transform& t = *proxy.transform;
    Rigidbody* body = c.attachedRigidbody();
    proxy.body = body;
    proxy.rigidbody = body;
    proxy.kind = !body                                           ? Kind::Static
                 : (!body->primary_ || body->primary_ == &proxy) ? Kind::Body
                                                                 : Kind::Follower;
    proxy.kinematic = body && body->isKinematic;
    proxy.trigger = c.isTrigger;
    proxy.center = c.center;
    proxy.size = c.ShapeSize();
    proxy.scale = scale;
    proxy.layer = c.gameObject()->layer();
    proxy.parent = t.parent();
    proxy.position = t.position();
    proxy.rotation = t.rotation();
    proxy.stale = false;
    RoundShape round;
    proxy.round = c.Round(scale, round);
    if (proxy.kind == Kind::Body && proxy.round && PlanarWorld::Glides(*body, c)) {
        planar_->Add(proxy, *body, round);
        proxy.built = true;
        planar_->Sync(proxy); // a move asked for before the body existed
        return;
    }
    proxy.shape = c.CreateShape(scale);

    const btTransform pose = ColliderPose(c);
    const int noResponse = proxy.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (proxy.kind == Kind::Body) {
        proxy.offset = WorldPose(*body->transform()).inverse() * pose;
        proxy.offsetInverse = proxy.offset.inverse();
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, proxy.shape.get());
        info.m_startWorldTransform = pose;
        auto rigid = std::make_unique<btRigidBody>(info);
        // Replaces the static flag a zero mass set; a dynamic body gets its mass just below.
        rigid->setCollisionFlags(noResponse | (proxy.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
        rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
        proxy.object = std::move(rigid);
        if (proxy.kinematic) {
            // A kinematic body moves only as it is placed; it comes back to life at rest.
            body->velocity_ = body->angularVelocity_ = body->pendingForce_ = Vec3::zero;
        }
        ApplyBodySettings(proxy, *body, world_->getGravity(), true);
        btRigidBody& b = *proxy.rigidBody();
        b.setLinearVelocity(ToBullet(body->velocity_) * b.getLinearFactor());
        b.setAngularVelocity(ToBullet(body->angularVelocity_) * b.getAngularFactor());
        b.applyCentralForce(ToBullet(body->pendingForce_));
        body->pendingForce_ = Vec3::zero;
        body->primary_ = &proxy;
    } else {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(proxy.shape.get());
        object->setWorldTransform(pose);
        object->setCollisionFlags(noResponse |
                                  (proxy.kind == Kind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                                              : btCollisionObject::CF_KINEMATIC_OBJECT));
        proxy.object = std::move(object);
    }

    btCollisionObject& o = *proxy.object;
    // Two sleeping objects are never tested against each other: whatever moves on its own or
    // watches for others stays awake. Static colliders sleep, so their bounds are left alone.
    if (proxy.kind == Kind::Static)
        o.setActivationState(ISLAND_SLEEPING);
    else if (proxy.kind == Kind::Follower || proxy.kinematic || proxy.trigger)
        o.forceActivationState(DISABLE_DEACTIVATION);
    o.setUserPointer(&c);
    o.setUserIndex(FlagsOf(proxy));
    o.setUserIndex2(body ? static_cast<int>(body->slot()) + 1 : 0);
    o.setUserIndex3(static_cast<int>(proxy.serial));
    const int group = static_cast<int>(1u << proxy.layer);
    const int mask = static_cast<int>(layerMasks_[proxy.layer]);
    if (btRigidBody* b = proxy.rigidBody())
        world_->addRigidBody(b, group, mask);
    else
        world_->addCollisionObject(&o, group, mask);
    proxy.built = true;
    if (proxy.kind == Kind::Body) ApplyMoves(proxy, *body, Aabbs::Now);
}

void PhysicsWorld::Release(ColliderProxy& proxy) {
    if (!proxy.built) return;
    if (proxy.kind == ColliderProxy::Kind::Planar) {
        planar_->Remove(proxy);
        proxy.built = false;
        return;
    }
    if (btRigidBody* b = proxy.rigidBody()) {
        if (Rigidbody* body = proxy.body.get(); body && body->primary_ == &proxy) {
            if (!proxy.kinematic) {
                body->velocity_ = FromBullet(b->getLinearVelocity());
                body->angularVelocity_ = FromBullet(b->getAngularVelocity());
            }
            body->primary_ = nullptr;
        }
    }
    world_->removeCollisionObject(proxy.object.get());
    proxy.object.reset();
    proxy.shape.reset();
    proxy.movedTo.reset();
    proxy.turnedTo.reset();
    proxy.built = false;
}

bool PhysicsWorld::PushPose(ColliderProxy& proxy, Aabbs aabbs) {
    const Transform& t = *proxy.transform;
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (position == proxy.position && rotation == proxy.rotation) return false;
    proxy.position = position;
    proxy.rotation = rotation;
    const btTransform pose = ColliderPose(*proxy.owner);
    btCollisionObject& o = *proxy.object;
    o.setWorldTransform(pose);
    if (proxy.kind == ColliderProxy::Kind::Body) {
        // A placed body does not sweep from where it was.
        o.setInterpolationWorldTransform(pose);
        proxy.offset = WorldPose(*proxy.rigidbody->transform()).inverse() * pose;
        proxy.offsetInverse = proxy.offset.inverse();
        o.activate();
    }
    UpdateBounds(o, aabbs);
    return true;
}

bool PhysicsWorld::ApplyMoves(ColliderProxy& proxy, Rigidbody& body, Aabbs aabbs) {
    if (!body.movePosition_ && !body.moveRotation_) return false;
    btRigidBody& b = *proxy.rigidBody();
    btTransform frame = b.getWorldTransform() * proxy.offsetInverse;
    if (body.movePosition_) frame.setOrigin(ToBullet(*body.movePosition_));
    if (body.moveRotation_) frame.setRotation(ToBullet(*body.moveRotation_));
    const btTransform pose = frame * proxy.offset;
    // A kinematic body keeps its interpolation pose, so Bullet gives it the velocity of the sweep.
    b.setWorldTransform(pose);
    if (proxy.kinematic) {
        if (body.movePosition_) proxy.movedTo = body.movePosition_;
        if (body.moveRotation_) proxy.turnedTo = body.moveRotation_;
    } else {
        b.setInterpolationWorldTransform(pose);
        b.activate();
    }
    UpdateBounds(b, aabbs);
    body.movePosition_.reset();
    body.moveRotation_.reset();
    return true;
}

void PhysicsWorld::UpdateBounds(btCollisionObject& object, Aabbs aabbs) {
    // Sleeping (static) objects are skipped by the step's own pass.
    if (aabbs == Aabbs::Now || !object.isActive()) world_->updateSingleAabb(&object);
}

void PhysicsWorld::ReadBackPoses() {
    for (auto& owned : proxies_) {
        ColliderProxy& proxy = *owned;
        if (!proxy.built || proxy.kind != ColliderProxy::Kind::Body) continue;
        Transform& t = *proxy.rigidbody->transform();
        if (proxy.kinematic) {
            if (!proxy.movedTo && !proxy.turnedTo) continue;
            if (proxy.movedTo) t.SetPosition(*proxy.movedTo);
            if (proxy.turnedTo) t.SetRotation(*proxy.turnedTo);
            proxy.movedTo.reset();
            proxy.turnedTo.reset();
        } else {
            const btRigidBody& b = *proxy.rigidBody();
            if (!b.isActive()) continue;
            const btTransform frame = b.getWorldTransform() * proxy.offsetInverse;
            t.SetPosition(FromBullet(frame.getOrigin()));
            // A body that cannot turn keeps its rotation exactly.
            if (!AngularFactor(proxy.constraints).isZero()) t.SetRotation(FromBullet(frame.getRotation()));
        }
        proxy.position = proxy.transform->position();
        proxy.rotation = proxy.transform->rotation();
    }
}

} // namespace platform
