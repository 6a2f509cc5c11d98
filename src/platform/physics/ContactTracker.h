// The touching pairs of one physics step, compared with the previous step's so that each pair gets
// its enter, stay or exit. Trigger pairs are handed in during the step by the overlap tests (Bullet's
// and the gliding bodies'); solid pairs of the gliding bodies are handed in with their contact, and
// Bullet's are read from its contact manifolds after the step. Bullet may hold several manifolds for
// one pair and keeps points a little apart: a pair counts once, and only while a point is at
// distance <= 0. Owned by the PhysicsWorld; the pair sets carry over from step to step, and their
// storage too, so that a step allocates nothing once the counts have been reached.
#pragma once

#include "platform/object/Object.h"
#include "platform/util/Math.h"

#include <compare>
#include <cstdint>
#include <span>
#include <vector>

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace platform {

class Collider;

// Colliders by registration serial, lower first. A pair that turns from trigger to solid (or back)
// is a different pair: the old one exits.
struct PairKey {
    uint32_t low = 0, high = 0;
    bool trigger = false;
    auto operator<=>(const PairKey&) const = default;
};

// Seen from the lower-serial collider: the normal points from the other collider toward it.
struct ContactSample {
    Vector3 point;
    Vector3 normal;
    float separation;
};

struct TrackedPair {
    PairKey key;
    Ref<Collider> low, high;
    bool awake = true; // solid pairs: a dynamic body in the pair is awake
    uint32_t firstContact = 0, contactCount = 0;
};

enum class ReportKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionStay };

struct PairReport {
    ReportKind kind;
    const TrackedPair* pair; // valid until the next EndStep
};

class ContactTracker {
public:
    void BeginStep();
    // During the step: two colliders of which one is a trigger overlap.
    void AddTriggerTouch(const btCollisionObject& a, const btCollisionObject& b);
    void AddTriggerTouch(uint32_t serialA, Collider& a, uint32_t serialB, Collider& b);
    // During the step: two solid colliders touch (not through Bullet); the contact is seen from a.
    void AddSolidTouch(uint32_t serialA, Collider& a, uint32_t serialB, Collider& b, bool awake,
                       const ContactSample& contact);
    // Whether anything on the collider's object, or on its rigid body's, hears collision stays.
    static bool ListensForCollisions(const Collider& collider);
    // After the step: reads the solid pairs' manifolds and returns the reports due, in pair order.
    const std::vector<PairReport>& EndStep(btDispatcher& dispatcher);
    std::span<const ContactSample> Contacts(const TrackedPair& pair) const {
        return std::span(contacts_).subspan(pair.firstContact, pair.contactCount);
    }
    size_t pairCount() const { return current_.size(); }

private:
    struct Touch {
        PairKey key;
        Collider* low = nullptr;
        Collider* high = nullptr;
        const btPersistentManifold* manifold = nullptr; // Bullet's solid pairs
        bool lowIsBody0 = true;                         // of the manifold
        bool awake = true;
        int32_t sample = -1; // the contact handed in, in samples_, seen from low
    };
    void Add(uint32_t serialA, Collider& a, uint32_t serialB, Collider& b, Touch touch);
    void CollectSolidTouches(btDispatcher& dispatcher);
    void BuildPairs();
    void Diff();

    std::vector<Touch> touches_;
    std::vector<TrackedPair> previous_, current_; // sorted by key
    std::vector<ContactSample> contacts_;
    std::vector<ContactSample> samples_;
    std::vector<PairReport> reports_;
};

} // namespace platform
