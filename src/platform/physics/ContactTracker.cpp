/*
 * Gathers the touches of one physics step and turns them into reports by comparing them with the
 * step before. Between BeginStep and EndStep the Add functions append to touches_, lower serial
 * first. EndStep then appends Bullet's solid touches, sorts by key, folds touches of equal key
 * into one pair with its contacts, and merges the new pair list with the old one. Each stage
 * relies on the one before: folding needs equal keys side by side, and the merge needs both lists
 * sorted.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/PhysicsWorld.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <algorithm>

namespace platform {
namespace {

bool Touching(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= 0) return true;
    return false;
}

// Both tests are on the same object: an active body without the Dynamic flag does not make a pair
// awake.
bool AwakeDynamic(const btCollisionObject& o) {
    return (o.getUserIndex() & BodyFlag::Dynamic) && o.isActive();
}

} // namespace

// Solid pairs only ever report collision stays: a pair nobody on either side listens to is skipped.
bool ContactTracker::ListensForCollisions(const Collider& c) {
    if (c.gameObject()->componentPhases() & Phase::Collisions) return true;
    const Rigidbody* body = PhysicsWorld::ProxyOf(c)->rigidbody;
    return body && (body->gameObject()->componentPhases() & Phase::Collisions);
}

// Touches refer to samples_ by index, so the two are emptied together. The pair lists stay, as
// EndStep still has to compare against them.
void ContactTracker::BeginStep() {
    touches_.clear();
    samples_.clear();
}

// On entry lowIsBody0 means "a is body 0", so swapping the colliders flips it. Serials 7 and 3
// give key (3, 7), with b as low. The key's trigger flag is left as the caller set it.
void ContactTracker::Add(uint32_t serialA, Collider& a, uint32_t serialB, Collider& b, Touch touch) {
    if (serialA < serialB) {
        touch.key.low = serialA, touch.key.high = serialB;
        touch.low = &a, touch.high = &b;
    } else {
        touch.key.low = serialB, touch.key.high = serialA;
        touch.low = &b, touch.high = &a;
        touch.lowIsBody0 = !touch.lowIsBody0;
    }
    touches_.push_back(touch);
}

void ContactTracker::AddTriggerTouch(const btCollisionObject& a, const btCollisionObject& b) {
    AddTriggerTouch(SerialOf(a), *ColliderOf(&a), SerialOf(b), *ColliderOf(&b));
}

void ContactTracker::AddTriggerTouch(uint32_t serialA, Collider& a, uint32_t serialB, Collider& b) {
    // With no manifold and sample left at -1, BuildPairs gives a trigger pair no contacts.
    Add(serialA, a, serialB, b, Touch{.key = {0, 0, true}});
}

void ContactTracker::AddSolidTouch(uint32_t serialA, Collider& a, uint32_t serialB, Collider& b, bool awake,
                                   const ContactSample& contact) {
    ContactSample seenFromLow = contact;
    // Uses the same serial order as Add: with serials 9 and 4, b becomes low, and a normal of (0,
    // 1, 0) is stored as (0, -1, 0).
    if (serialA > serialB) seenFromLow.normal = -contact.normal;
    // The index is taken before the push below, so it is the position the sample is about to get.
    Add(serialA, a, serialB, b,
        Touch{.key = {0, 0, false}, .awake = awake, .sample = static_cast<int32_t>(samples_.size())});
    samples_.push_back(seenFromLow);
}

const std::vector<PairReport>& ContactTracker::EndStep(btDispatcher& dispatcher) {
    // The last step's pairs become previous_. Their contact ranges no longer match once contacts_
    // is cleared, so Contacts is meant for pairs of current_.
    std::swap(previous_, current_);
    current_.clear();
    contacts_.clear();
    reports_.clear();
    CollectSolidTouches(dispatcher);
    // Equal keys may end up in any order among themselves, so the order of contacts inside a pair
    // with several touches is not fixed.
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    BuildPairs();
    Diff();
    return reports_;
}

void ContactTracker::CollectSolidTouches(btDispatcher& dispatcher) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0 || !Touching(*m)) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // ANDing both indices with the flag demands it of both objects, before their colliders are
        // dereferenced.
        if (!(a->getUserIndex() & b->getUserIndex() & BodyFlag::IsCollider)) continue;
        Collider& ca = *ColliderOf(a);
        Collider& cb = *ColliderOf(b);
        if (!ListensForCollisions(ca) && !ListensForCollisions(cb)) continue;
        // a is body 0 here, which matches lowIsBody0's default; Add corrects it if b has the lower
        // serial. The manifold is read again in BuildPairs, within the same EndStep.
        Add(SerialOf(*a), ca, SerialOf(*b), cb,
            Touch{.key = {0, 0, false}, .manifold = m, .awake = AwakeDynamic(*a) || AwakeDynamic(*b)});
    }
}

void ContactTracker::BuildPairs() {
    // The inner loop advances i past all touches of the key, so the outer one has no increment.
    for (size_t i = 0; i < touches_.size();) {
        const Touch& first = touches_[i];
        TrackedPair pair{first.key, first.low, first.high};
        pair.awake = first.awake;
        pair.firstContact = static_cast<uint32_t>(contacts_.size());
        // One pair per key, whatever the number of manifolds Bullet kept for it.
        for (; i < touches_.size() && touches_[i].key == first.key; ++i) {
            if (touches_[i].sample >= 0) contacts_.push_back(samples_[touches_[i].sample]);
            const btPersistentManifold* m = touches_[i].manifold;
            if (!m) continue;
            const bool lowIsBody0 = touches_[i].lowIsBody0;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                // Touching asked for just one point at distance <= 0; the manifold's other points
                // may still be apart and are left out here.
                if (p.getDistance() > 0) continue;
                // Bullet's normal lies on body 1 and points toward body 0.
                const Vector3 normal = FromBullet(p.m_normalWorldOnB);
                const Vector3 point = FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                // If serial 8 is body 0 and serial 5 is body 1, Bullet's normal points toward 8;
                // negated, it points toward 5, the low collider.
                contacts_.push_back({point, lowIsBody0 ? normal : -normal, float(p.getDistance())});
            }
        }
        pair.contactCount = static_cast<uint32_t>(contacts_.size()) - pair.firstContact;
        current_.push_back(pair);
    }
}

// Walks both sorted lists at once. With trigger pairs A, B before and B, C now, it reports exit A,
// stay B, enter C. Reports hold pointers into the lists, so neither may grow after this has begun.
void ContactTracker::Diff() {
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        // The end checks come first so that neither list is indexed past its end.
        if (j == current_.size() || (i < previous_.size() && previous_[i].key < current_[j].key)) {
            if (previous_[i].key.trigger) reports_.push_back({ReportKind::TriggerExit, &previous_[i]});
            ++i;
        } else if (i == previous_.size() || current_[j].key < previous_[i].key) {
            // Solid pairs get their first collision stay in the step after they meet.
            if (current_[j].key.trigger) reports_.push_back({ReportKind::TriggerEnter, &current_[j]});
            ++j;
        } else {
            // A sleeping solid pair gets no report but remains in current_, so on waking it gets a
            // stay at once.
            const TrackedPair& pair = current_[j];
            if (pair.key.trigger)
                reports_.push_back({ReportKind::TriggerStay, &pair});
            else if (pair.awake)
                reports_.push_back({ReportKind::CollisionStay, &pair});
            ++i, ++j;
        }
    }
}

} // namespace platform
