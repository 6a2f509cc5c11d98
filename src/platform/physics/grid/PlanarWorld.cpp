#include "platform/physics/grid/PlanarWorld.h"

#include "platform/object/GameObject.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/ColliderProxy.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Bullet's own figures, so that the crowd moves as it did when Bullet pushed it: pairs within 2 cm
// are solved (they may close that gap, no more), penetration is taken out at a fifth a step, by the
// velocity while shallow and by a push that leaves no velocity once deeper than 4 cm; friction 0.5
// on each side; four passes; asleep after 2 s below 0.1 m/s.
constexpr float kMargin = 0.02f;
constexpr float kErrorReduction = 0.2f;
constexpr float kDeepPenetration = -0.04f;
constexpr float kFriction = 0.25f;
constexpr int kIterations = 4;
constexpr float kSleepSpeed = 0.1f;
constexpr float kSleepAfter = 2.0f;
constexpr float kRestSpeed = 1e-3f; // 20 microns a step

bool LayersMeet(const std::array<uint32_t, 32>& masks, int a, int b) {
    return ((masks[a & 31] >> (b & 31)) & 1u) && ((masks[b & 31] >> (a & 31)) & 1u);
}

ContactSample SampleOf(const RoundTouch& touch) {
    return {FromBullet(touch.point), FromBullet(touch.normal), touch.distance};
}

// One sequential impulse on the planar velocities (or position corrections) of solver slots a and b:
// the impulse accumulated along (dx, dz) moves toward `target` and stays within [low, high] (at least
// low when it has no cap). In the plane only: every gliding body is held in y, so y would add nothing
// but work. A slot that must not move has no gain.
template <bool kCapped, class Planar>
inline void Impulse(Planar* v, const Planar* gain, uint32_t a, uint32_t b, float dx, float dz,
                    float inverseMassSumInverse, float target, float& accumulated, float low,
                    float high = 0) {
    Planar& va = v[a];
    Planar& vb = v[b];
    const float x = va.x - vb.x, z = va.z - vb.z;
    const float wanted = accumulated + (target - (dx * x + dz * z)) * inverseMassSumInverse;
    const float total = kCapped ? std::clamp(wanted, low, high) : std::max(wanted, low);
    if (total == accumulated) return;
    const float impulse = total - accumulated;
    accumulated = total;
    va.x = va.x + dx * (impulse * gain[a].x);
    va.z = va.z + dz * (impulse * gain[a].z);
    vb.x = vb.x - dx * (impulse * gain[b].x);
    vb.z = vb.z - dz * (impulse * gain[b].z);
}

} // namespace

bool PlanarWorld::Glides(const Rigidbody& body, const Collider& collider) {
    using C = RigidbodyConstraints;
    const C held = C::FreezePositionY | C::FreezeRotation;
    if (body.isKinematic || collider.gameObject() != body.gameObject()) return false;
    if ((body.constraints & held) != held) return false;
    return !(HasAny(body.constraints, C::FreezePositionX) && HasAny(body.constraints, C::FreezePositionZ));
}

void PlanarWorld::Add(ColliderProxy& proxy, Rigidbody& rb, const RoundShape& shape) {
    proxy.kind = ColliderProxy::Kind::Planar;
    proxy.slot = static_cast<uint32_t>(bodies_.size());
    proxy.planar = this;
    PlanarBody& b = bodies_.emplace_back();
    b.proxy = &proxy;
    b.radius = shape.radius;
    b.localSpine = btVector3(0, 0, 0);
    b.localSpine[shape.axis] = shape.halfSpine;
    b.flags = FlagsOf(proxy);
    b.layer = proxy.layer;
    b.bodyId = static_cast<int>(rb.slot()) + 1;
    ApplySettings(b, proxy, rb, true);
    b.velocity = ToBullet(rb.velocity_) * b.freeAxes;
    b.force = ToBullet(rb.pendingForce_) * b.freeAxes;
    rb.pendingForce_ = Vec3::zero;
    rb.primary_ = &proxy;
    SetPose(b, proxy, true);
    layers_ |= 1u << (proxy.layer & 31);
    gridCurrent_ = false;
}

void PlanarWorld::Remove(ColliderProxy& proxy) {
    const uint32_t slot = proxy.slot;
    PlanarBody& b = bodies_[slot];
    if (Rigidbody* rb = proxy.body.get(); rb && rb->primary_ == &proxy) {
        rb->velocity_ = FromBullet(b.velocity);
        rb->angularVelocity_ = Vec3::zero;
        rb->primary_ = nullptr;
    }
    if (slot + 1 != bodies_.size()) {
        b = bodies_.back();
        b.proxy->slot = slot;
    }
    bodies_.pop_back();
    proxy.planar = nullptr;
    gridCurrent_ = false;
}

void PlanarWorld::SetPose(PlanarBody& b, ColliderProxy& proxy, bool fresh) {
    const Transform& t = *proxy.transform;
    const Quaternion rotation = t.rotation();
    // Most moves carry the body without turning it: its spine stays as it was (to the bit).
    const bool turned = fresh || std::memcmp(&rotation, &proxy.rotation, sizeof rotation) != 0;
    proxy.position = t.position();
    proxy.rotation = rotation;
    b.center = ToBullet(t.TransformPoint(proxy.owner->center));
    b.offset = b.center - ToBullet(proxy.position);
    if (!turned) return;
    b.halfSpine = quatRotate(ToBullet(proxy.rotation), b.localSpine);
    b.upright = b.halfSpine.x() == 0 && b.halfSpine.z() == 0 && b.halfSpine.y() >= 0;
    b.reach =
        b.radius + std::sqrt(float(b.halfSpine.x() * b.halfSpine.x() + b.halfSpine.z() * b.halfSpine.z()));
}

void PlanarWorld::ApplySettings(PlanarBody& b, ColliderProxy& proxy, const Rigidbody& rb, bool all) {
    if (all || rb.mass != proxy.mass) {
        b.invMass = 1 / UsableMass(rb);
        proxy.mass = rb.mass;
    }
    b.drag = rb.drag;
    if (all || rb.constraints != proxy.constraints) {
        b.freeAxes = LinearFactor(rb.constraints);
        b.velocity *= b.freeAxes;
        proxy.constraints = rb.constraints;
    }
}

void PlanarWorld::Wake(PlanarBody& b) {
    b.awake = true;
    b.still = 0;
}

void PlanarWorld::Sync(ColliderProxy& proxy) {
    PlanarBody& b = body(proxy);
    const Transform& t = *proxy.transform;
    if (t.position() != proxy.position || t.rotation() != proxy.rotation) {
        SetPose(b, proxy, false);
        Wake(b);
        gridCurrent_ = false;
    }
    Rigidbody& rb = *proxy.rigidbody;
    ApplySettings(b, proxy, rb, false);
    b.listens = ContactTracker::ListensForCollisions(*proxy.owner);
    // A dynamic body is placed where it is moved; it cannot turn.
    if (rb.movePosition_) {
        b.center = ToBullet(*rb.movePosition_) + b.offset;
        b.moved = true;
        Wake(b);
        gridCurrent_ = false;
    }
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
}

void PlanarWorld::Step(float dt, const std::vector<std::unique_ptr<ColliderProxy>>& colliders,
                       ContactTracker& tracker) {
    contacts_.clear();
    externals_.clear();
    externalBodies_.clear();
    if (bodies_.empty()) return;
    for (PlanarBody& b : bodies_) {
        b.push = btVector3(0, 0, 0);
        b.restless = false;
        if (!b.awake) continue;
        // As Bullet: the drag, then the forces, before the contacts are solved.
        b.velocity *= std::max(1 - b.drag * dt, 0.0f);
        b.velocity += b.force * (b.invMass * dt);
        b.velocity *= b.freeAxes;
        b.force = btVector3(0, 0, 0);
    }
    // Nothing has moved since a query built it: the grid is as a build would make it.
    if (!gridCurrent_) BuildGrid();
    FindBodyPairs(tracker);
    FindColliderPairs(colliders, tracker);
    Solve(dt);
    Integrate(dt);
    Settle(dt);
    WriteBack();
}

void PlanarWorld::BuildGrid() {
    maxReach_ = 0;
    layers_ = 0;
    for (const PlanarBody& b : bodies_) {
        maxReach_ = std::max(maxReach_, b.reach);
        layers_ |= 1u << (b.layer & 31);
    }
    // Two bodies that can touch are at most one cell apart.
    const float cell = std::max(2 * maxReach_ + kMargin, 0.01f);
    grid_.Build(static_cast<uint32_t>(bodies_.size()), cell, [this](uint32_t i, float& x, float& z) {
        x = float(bodies_[i].center.x());
        z = float(bodies_[i].center.z());
    });
    probes_.resize(bodies_.size());
    for (uint32_t k = 0; k < grid_.size(); ++k) {
        const uint32_t i = grid_.PointAt(k);
        const PlanarBody& b = bodies_[i];
        probes_[k] = {float(b.center.x()),       float(b.center.z()),  b.reach,
                      layerMasks_[b.layer & 31], 1u << (b.layer & 31), i};
    }
    gridCurrent_ = true;
}

void PlanarWorld::FindBodyPairs(ContactTracker& tracker) {
    // Each pair once: the later ones in the body's own cell, everyone in four cells ahead (the next
    // in its row, three in the next row), read from the probes in the grid's order.
    const uint32_t count = grid_.size();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = grid_.PositionOf(i);
        const Probe& p = probes_[at];
        // Most candidates are turned away from the probes alone, without touching the bodies.
        auto meet = [&](CellGrid::Range range) {
            for (uint32_t k = range.begin; k < range.end; ++k) {
                const Probe& q = probes_[k];
                const float reach = p.reach + q.reach + kMargin;
                const float dx = p.x - q.x, dz = p.z - q.z;
                const float across = dx * dx + dz * dz;
                if (across > reach * reach || !(p.meets & q.layer) || !(q.meets & p.layer)) continue;
                TestPair(i, q.slot, across, tracker);
            }
        };
        const CellGrid::Ahead ahead = grid_.AheadOf(at);
        meet(ahead.rest);
        meet(ahead.next);
        meet(ahead.aboveRow);
    }
}

inline void PlanarWorld::AddContact(uint32_t a, uint32_t b, uint32_t external, const RoundTouch& touch) {
    SolidContact& c = contacts_.emplace_back();
    c.a = a;
    c.b = b;
    c.external = external;
    c.normal = touch.normal;
    c.distance = touch.distance;
    c.inverseMassSum = bodies_[a].invMass + (b != kNone ? bodies_[b].invMass : 0.0f) +
                       (external != kNone ? externals_[external].invMass : 0.0f);
}

void PlanarWorld::TestPair(uint32_t i, uint32_t j, float across, ContactTracker& tracker) {
    const PlanarBody& a = bodies_[i];
    const PlanarBody& b = bodies_[j];
    const btVector3 d = a.center - b.center;
    RoundTouch touch;
    // Side by side: the spines' nearest points are level with each other.
    const bool sideBySide =
        a.upright && b.upright && std::fabs(float(d.y())) <= a.halfSpine.y() + b.halfSpine.y();
    if (sideBySide) {
        const float length = std::sqrt(across);
        touch.normal = length > 1e-6f ? btVector3(d.x() / length, 0, d.z() / length) : btVector3(1, 0, 0);
        touch.distance = length - a.radius - b.radius;
    } else {
        touch = Measure(a.Swept(), b.Swept());
    }
    ColliderProxy& pa = *a.proxy;
    ColliderProxy& pb = *b.proxy;
    if ((a.flags | b.flags) & BodyFlag::Trigger) {
        if (touch.distance <= 0) tracker.AddTriggerTouch(pa.serial, *pa.owner, pb.serial, *pb.owner);
        return;
    }
    if (touch.distance > kMargin) return;
    AddContact(i, j, kNone, touch);
    if (touch.distance <= 0 && (a.listens || b.listens)) {
        if (sideBySide)
            touch.point = (a.center + b.center) * 0.5f + touch.normal * ((b.radius - a.radius) * 0.5f);
        tracker.AddSolidTouch(pa.serial, *pa.owner, pb.serial, *pb.owner, a.awake || b.awake,
                              SampleOf(touch));
    }
}

void PlanarWorld::FindColliderPairs(const std::vector<std::unique_ptr<ColliderProxy>>& colliders,
                                    ContactTracker& tracker) {
    const float pad = maxReach_ + kMargin;
    for (const auto& owned : colliders) {
        const ColliderProxy& v = *owned;
        if (!v.built || v.kind == ColliderProxy::Kind::Planar || !(layerMasks_[v.layer & 31] & layers_))
            continue;
        btVector3 lo, hi;
        v.shape->getAabb(v.object->getWorldTransform(), lo, hi);
        grid_.ForEachInBox(grid_.CellAt(float(lo.x()) - pad, float(lo.z()) - pad),
                           grid_.CellAt(float(hi.x()) + pad, float(hi.z()) + pad), [&](uint32_t j) {
                               const PlanarBody& b = bodies_[j];
                               const float up = std::fabs(float(b.halfSpine.y())) + b.radius + kMargin;
                               const float out = b.reach + kMargin;
                               if (b.center.y() + up < lo.y() || b.center.y() - up > hi.y() ||
                                   b.center.x() + out < lo.x() || b.center.x() - out > hi.x() ||
                                   b.center.z() + out < lo.z() || b.center.z() - out > hi.z())
                                   return;
                               TestCollider(v, j, tracker);
                           });
    }
}

void PlanarWorld::TestCollider(const ColliderProxy& v, uint32_t j, ContactTracker& tracker) {
    const PlanarBody& b = bodies_[j];
    const btCollisionObject& o = *v.object;
    if (!LayersMeet(layerMasks_, v.layer, b.layer) ||
        !CanInteract(o.getUserIndex(), o.getUserIndex2(), b.flags, b.bodyId))
        return;
    RoundTouch touch;
    if (!Measure(b.Swept(), *v.shape, o.getWorldTransform(), touch)) return;
    ColliderProxy& pb = *b.proxy;
    if ((o.getUserIndex() | b.flags) & BodyFlag::Trigger) {
        if (touch.distance <= 0) tracker.AddTriggerTouch(pb.serial, *pb.owner, v.serial, *v.owner);
        return;
    }
    if (touch.distance > kMargin) return;
    btRigidBody* body = v.rigidBody();
    const bool dynamic = body && (o.getUserIndex() & BodyFlag::Dynamic);
    AddContact(j, kNone, dynamic ? ExternalOf(*body) : kNone, touch);
    // Kinematic bodies push at their own pace; static ones stand.
    if (body && !dynamic) contacts_.back().otherVelocity = body->getLinearVelocity();
    if (touch.distance <= 0 && (b.listens || ContactTracker::ListensForCollisions(*v.owner)))
        tracker.AddSolidTouch(pb.serial, *pb.owner, v.serial, *v.owner,
                              b.awake || (dynamic && body->isActive()), SampleOf(touch));
}

// A dynamic Bullet body in the push apart: a stand-in with its velocity and mass, once per step.
uint32_t PlanarWorld::ExternalOf(btRigidBody& body) {
    for (uint32_t k = 0; k < externalBodies_.size(); ++k)
        if (externalBodies_[k] == &body) return k;
    PlanarBody& stand = externals_.emplace_back();
    stand.velocity = body.getLinearVelocity();
    stand.invMass = float(body.getInvMass());
    stand.freeAxes = body.getLinearFactor();
    stand.awake = body.isActive();
    externalBodies_.push_back(&body);
    return static_cast<uint32_t>(externalBodies_.size() - 1);
}

PlanarBody* PlanarWorld::OtherOf(const SolidContact& c) {
    if (c.b != kNone) return &bodies_[c.b];
    return c.external != kNone ? &externals_[c.external] : nullptr;
}

void PlanarWorld::Solve(float dt) {
    if (contacts_.empty()) return;
    WakeTouching();
    Gather();
    BuildRows(dt);
    Planar* velocity = velocity_.data();
    Planar* push = push_.data();
    const Planar* gain = gain_.data();
    for (int pass = 0; pass < kIterations; ++pass)
        for (Row& r : rows_) {
            Impulse<false>(velocity, gain, r.a, r.b, r.nx, r.nz, r.inverseMassSumInverse, r.target,
                           r.normalImpulse, 0);
            const float limit = kFriction * r.normalImpulse;
            // Without a push there is no friction: the common case of neighbours a little apart.
            if (limit > 0 || r.frictionImpulse != 0)
                Impulse<true>(velocity, gain, r.a, r.b, r.tx, r.tz, r.inverseMassSumInverse, 0,
                              r.frictionImpulse, -limit, limit);
        }
    for (int pass = 0; pass < kIterations; ++pass)
        for (PushRow& r : pushRows_)
            Impulse<false>(push, gain, r.a, r.b, r.nx, r.nz, r.inverseMassSumInverse, r.target, r.impulse, 0);
    Scatter();
    // Bullet's bodies leave with the velocity the push gave them; their position corrections are
    // Bullet's own business.
    for (size_t k = 0; k < externals_.size(); ++k)
        if (externals_[k].velocity != externalBodies_[k]->getLinearVelocity()) {
            externalBodies_[k]->setLinearVelocity(externals_[k].velocity);
            externalBodies_[k]->activate();
        }
}

// An awake body wakes what it touches, in the contacts' order.
void PlanarWorld::WakeTouching() {
    for (const SolidContact& c : contacts_) {
        PlanarBody& a = bodies_[c.a];
        if (PlanarBody* b = OtherOf(c); b && a.awake != b->awake) Wake(a), Wake(*b);
    }
}

// Copies the planar state of every body and stand-in in a contact into its solver slot: of all of them
// when most are (a packed crowd), walking the contacts when few are.
void PlanarWorld::Gather() {
    const uint32_t n = static_cast<uint32_t>(bodies_.size());
    const size_t slots = n + externals_.size();
    velocity_.resize(slots);
    gain_.resize(slots);
    push_.resize(slots);
    gathered_.assign(slots, 0);
    touched_.clear();
    auto gather = [&](uint32_t k) {
        if (gathered_[k]) return;
        gathered_[k] = 1;
        touched_.push_back(k);
        const PlanarBody& b = k < n ? bodies_[k] : externals_[k - n];
        velocity_[k] = {float(b.velocity.x()), float(b.velocity.z())};
        gain_[k] = {b.invMass * float(b.freeAxes.x()), b.invMass * float(b.freeAxes.z())};
        push_[k] = {};
    };
    if (contacts_.size() >= n / 2) {
        for (uint32_t k = 0; k < slots; ++k)
            gather(k);
        return;
    }
    for (const SolidContact& c : contacts_) {
        gather(c.a);
        if (c.b != kNone) gather(c.b);
        if (c.external != kNone) gather(n + c.external);
    }
}

// The awake contacts, with their tangents and targets from the velocities before any impulse.
void PlanarWorld::BuildRows(float dt) {
    rows_.clear();
    pushRows_.clear();
    const uint32_t n = static_cast<uint32_t>(bodies_.size());
    for (const SolidContact& c : contacts_) {
        const PlanarBody& a = bodies_[c.a];
        if (!a.awake || !(c.inverseMassSum > 0)) continue;
        const PlanarBody* other = OtherOf(c);
        uint32_t b = c.b != kNone ? c.b : n + c.external;
        if (!other) {
            b = static_cast<uint32_t>(velocity_.size());
            velocity_.push_back({float(c.otherVelocity.x()), float(c.otherVelocity.z())});
            gain_.emplace_back();
            push_.emplace_back();
        }
        const btVector3 relative = a.velocity - (other ? other->velocity : c.otherVelocity);
        btVector3 tangent = relative - c.normal * c.normal.dot(relative);
        if (tangent.length2() < 1e-8f) tangent = btVector3(-c.normal.z(), 0, c.normal.x());
        tangent = tangent.length2() > 1e-8f ? tangent.normalized() : btVector3(1, 0, 0);
        float target = 0, pushTarget = 0;
        if (c.distance > 0)
            target = -c.distance / dt; // may close the gap, no more
        else if (c.distance > kDeepPenetration)
            target = kErrorReduction * -c.distance / dt;
        else
            pushTarget = kErrorReduction * -c.distance / dt;
        const float nx = float(c.normal.x()), nz = float(c.normal.z());
        const float inverse = 1 / c.inverseMassSum;
        rows_.push_back({c.a, b, nx, nz, float(tangent.x()), float(tangent.z()), inverse, target});
        if (pushTarget > 0) pushRows_.push_back({c.a, b, nx, nz, inverse, pushTarget});
    }
}

void PlanarWorld::Scatter() {
    const size_t n = bodies_.size();
    for (const uint32_t k : touched_) {
        PlanarBody& b = k < n ? bodies_[k] : externals_[k - n];
        b.velocity.setX(velocity_[k].x);
        b.velocity.setZ(velocity_[k].z);
        b.push.setX(push_[k].x);
        b.push.setZ(push_[k].z);
    }
}

void PlanarWorld::Integrate(float dt) {
    for (PlanarBody& b : bodies_) {
        if (!b.awake) continue;
        // A crowd at rest among itself keeps a trace of its last pushes; moving it by microns would
        // only rewrite every member's transform.
        if (b.push.isZero() && b.velocity.length2() < kRestSpeed * kRestSpeed) {
            b.velocity = btVector3(0, 0, 0);
            continue;
        }
        const btVector3 step = (b.velocity + b.push) * dt;
        b.center += step;
        b.moved = true;
        gridCurrent_ = false;
    }
}

// A body comes to rest after a while below the sleeping speed, unless it touches one that keeps moving.
void PlanarWorld::Settle(float dt) {
    auto wantsSleep = [](const PlanarBody& b) { return !b.awake || b.still > kSleepAfter; };
    const size_t n = bodies_.size();
    sleepy_.resize(n + externals_.size());
    for (size_t k = 0; k < n; ++k) {
        PlanarBody& b = bodies_[k];
        if (b.awake) b.still = b.velocity.length2() < kSleepSpeed * kSleepSpeed ? b.still + dt : 0.0f;
        sleepy_[k] = wantsSleep(b);
    }
    for (size_t k = 0; k < externals_.size(); ++k)
        sleepy_[n + k] = wantsSleep(externals_[k]);
    for (const SolidContact& c : contacts_) {
        const uint32_t b = c.b != kNone ? c.b : c.external != kNone ? uint32_t(n) + c.external : kNone;
        if (b != kNone && sleepy_[c.a] != sleepy_[b]) bodies_[c.a].restless = OtherOf(c)->restless = true;
    }
    for (size_t k = 0; k < n; ++k) {
        PlanarBody& b = bodies_[k];
        if (b.awake && sleepy_[k] && !b.restless) {
            b.awake = false;
            b.velocity = btVector3(0, 0, 0);
        }
    }
}

void PlanarWorld::WriteBack() {
    // Bodies of one crowd share a parent: its inverse is worked out once for them.
    const Transform* parent = nullptr;
    Matrix4 toParent{1};
    for (PlanarBody& b : bodies_) {
        if (!b.moved) continue;
        b.moved = false;
        ColliderProxy& proxy = *b.proxy;
        Transform& t = *proxy.transform;
        const Vector3 position = FromBullet(b.center - b.offset);
        if (!t.parent()) {
            t.SetLocalPosition(position);
        } else {
            if (t.parent() != parent) {
                parent = t.parent();
                toParent = parent->worldToLocalMatrix();
            }
            t.SetLocalPosition(Vector3(toParent * Vector4(position, 1)));
        }
        if (&t == parent) parent = nullptr; // a body carrying others moved: their frame did too
        proxy.position = t.position();
    }
}

void PlanarWorld::Overlap(const btVector3& center, float radius, int layerMask, bool hitTriggers,
                          std::vector<Collider*>& out) {
    if (bodies_.empty()) return;
    auto hits = [&](const PlanarBody& b) {
        if (!(layerMask & (1 << (b.layer & 31)))) return false;
        if (!hitTriggers && (b.flags & BodyFlag::Trigger)) return false;
        return SurfaceDistance(b.Swept(), center) <= radius;
    };
    // Bodies that have moved since the last build: one pass over them costs less than a build, which
    // the next step would have to make again anyway once anything moves. Those farther in the plane
    // than the query and their reach (with room for rounding) cannot touch it.
    if (!gridCurrent_) {
        for (const PlanarBody& b : bodies_) {
            const float within = radius + b.reach + kMargin;
            if (std::fabs(float(b.center.x() - center.x())) > within ||
                std::fabs(float(b.center.z() - center.z())) > within)
                continue;
            if (hits(b)) out.push_back(b.proxy->owner);
        }
        return;
    }
    found_.clear();
    const float pad = radius + maxReach_;
    grid_.ForEachInBox(grid_.CellAt(float(center.x()) - pad, float(center.z()) - pad),
                       grid_.CellAt(float(center.x()) + pad, float(center.z()) + pad), [&](uint32_t j) {
                           if (hits(bodies_[j])) found_.push_back(j);
                       });
    std::sort(found_.begin(), found_.end());
    for (uint32_t j : found_)
        out.push_back(bodies_[j].proxy->owner);
}

Collider* PlanarWorld::Raycast(const btVector3& from, const btVector3& unit, float length, int layerMask,
                               bool hitTriggers, float& at, btVector3& normal) {
    Collider* nearest = nullptr;
    for (const PlanarBody& b : bodies_) {
        if (!(layerMask & (1 << (b.layer & 31))) || (!hitTriggers && (b.flags & BodyFlag::Trigger))) continue;
        float t = 0;
        btVector3 n;
        if (RayHit(b.Swept(), from, unit, std::min(length, at), t, n) && t < at) {
            at = t;
            normal = n;
            nearest = b.proxy->owner;
        }
    }
    return nearest;
}

Bounds PlanarWorld::BoundsOf(const ColliderProxy& proxy) const {
    const PlanarBody& b = body(proxy);
    const btVector3 extents = b.halfSpine.absolute() + btVector3(b.radius, b.radius, b.radius);
    return {FromBullet(b.center), FromBullet(extents)};
}

} // namespace platform
