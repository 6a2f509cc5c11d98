/*
 * Carries contact reports to component hooks, once for each side of a pair. DeliverReports hands
 * them in order to a Courier, which checks that both colliders still hold the registration the
 * pair was made with, fills the shared Collision for a stay, and calls the hook on components that
 * take part in the Contacts phase. Hooks may change the world, so the check is repeated whenever
 * the departures counter has moved.
 */
#include "platform/physics/ContactReports.h"

#include "platform/object/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/bullet/PhysicsWorld.h"

namespace platform {
namespace {

// The collider while it is still in the world under the registration the pair was made with.
Collider* Live(const Ref<Collider>& ref, uint32_t serial) {
    Collider* c = ref.get();
    if (!c) return nullptr;
    const ColliderProxy* proxy = PhysicsWorld::ProxyOf(*c);
    return proxy && proxy->serial == serial ? c : nullptr;
}

class Courier {
public:
    Courier(const ContactTracker& tracker, const uint64_t& departures, Collision& collision)
        : tracker_(tracker), departures_(departures), collision_(collision) {}

    void Deliver(const PairReport& report) {
        // The low side hears first. Each call looks both colliders up afresh, so if a low-side
        // hook takes one out of the world, the high side is not told.
        Tell(*report.pair, report.kind, true);
        Tell(*report.pair, report.kind, false);
    }

private:
    // Tells one side of the pair: the components of its collider's object, then those of its rigid
    // body's object when that is an ancestor.
    void Tell(const TrackedPair& pair, ReportKind kind, bool lowSide) {
        const Ref<Collider>& selfRef = lowSide ? pair.low : pair.high;
        const Ref<Collider>& otherRef = lowSide ? pair.high : pair.low;
        const uint32_t selfSerial = lowSide ? pair.key.low : pair.key.high;
        const uint32_t otherSerial = lowSide ? pair.key.high : pair.key.low;
        Collider* self = Live(selfRef, selfSerial);
        Collider* other = Live(otherRef, otherSerial);
        if (!self || !other) return;

        // The body's object is added only if it differs from the collider's own, so that no
        // component hears one report twice.
        GameObject* objects[2] = {self->gameObject(), nullptr};
        if (Rigidbody* body = PhysicsWorld::ProxyOf(*self)->rigidbody;
            body && body->gameObject() != objects[0])
            objects[1] = body->gameObject();
        if (kind == ReportKind::CollisionStay) Describe(pair, lowSide, *self, *other);

        uint64_t seen = departures_;
        for (GameObject* object : objects) {
            if (!object || !(object->componentPhases() & Phase::Contacts)) continue;
            // Hooks may add components (told from the next report on), never remove them here.
            const size_t count = object->components().size();
            for (size_t i = 0; i < count; ++i) {
                // departures_ refers to the caller's counter, so it can move while a hook runs. If
                // either collider is then gone, the rest of this side is dropped.
                if (departures_ != seen) {
                    seen = departures_;
                    self = Live(selfRef, selfSerial);
                    other = Live(otherRef, otherSerial);
                    if (!self || !other) return;
                }
                // Ends this object only; the body's object, if there is one, still gets its turn.
                if (!object->activeInHierarchy()) break;
                Component* component = object->components()[i].get();
                if (!(component->phases() & Phase::Contacts)) continue;
                switch (kind) {
                case ReportKind::TriggerEnter:
                    component->OnTriggerEnter(*other);
                    break;
                case ReportKind::TriggerStay:
                    component->OnTriggerStay(*other);
                    break;
                case ReportKind::TriggerExit:
                    component->OnTriggerExit(*other);
                    break;
                case ReportKind::CollisionStay:
                    component->OnCollisionStay(collision_);
                    break;
                }
            }
        }
    }

    // Stored normals point toward the low collider: (0, 1, 0) reaches the low side unchanged and
    // the high side as (0, -1, 0). Clearing first drops the contacts of the side or report told
    // before.
    void Describe(const TrackedPair& pair, bool lowSide, Collider& self, Collider& other) {
        collision_.collider = &other;
        collision_.rigidbody = PhysicsWorld::ProxyOf(other)->rigidbody;
        collision_.contacts.clear();
        for (const ContactSample& s : tracker_.Contacts(pair))
            collision_.contacts.push_back(
                {s.point, lowSide ? s.normal : -s.normal, s.separation, &self, &other});
    }

    const ContactTracker& tracker_;
    const uint64_t& departures_;
    Collision& collision_;
};

} // namespace

void DeliverReports(const ContactTracker& tracker, const std::vector<PairReport>& reports,
                    const uint64_t& departures, Collision& scratch) {
    if (reports.empty()) return;
    Courier courier(tracker, departures, scratch);
    // Hooks run inside this loop, so the vector of reports must not change until it ends.
    for (const PairReport& report : reports)
        courier.Deliver(report);
}

} // namespace platform
