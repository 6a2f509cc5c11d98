// The gliding bodies: dynamic rigid bodies that keep their height and never turn (position y and
// rotation frozen, a sphere or capsule on the body's own object), as crowds of characters are. They
// are simulated here instead of in Bullet: their contacts with each other come from a uniform grid
// of cells about one body across, their contacts with Bullet's colliders from the cells each of those
// covers, and solid pairs are pushed apart by a small impulse solver. Pairs go to the PhysicsWorld's
// ContactTracker under the same rules as Bullet's. Owned by the PhysicsWorld; every array keeps its
// storage from step to step.
#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/ColliderProxy.h"
#include "platform/physics/grid/CellGrid.h"
#include "platform/physics/grid/RoundContact.h"
#include "platform/util/Math.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btRigidBody;

namespace platform {

class ContactTracker;
class Rigidbody;

// Three cache lines: what the steps read of every body in the first two, what only a sync or a move
// reads in the third.
struct alignas(64) PlanarBody {
    btVector3 center; // the shape's, in world space
    btVector3 velocity{0, 0, 0};
    btVector3 push{0, 0, 0}; // this step's position correction, as a velocity
    btVector3 halfSpine;     // from the centre to a cap's centre
    btVector3 freeAxes{1, 1, 1};
    float radius = 0;
    float reach = 0; // horizontally, from the centre
    float invMass = 1;
    float drag = 0;
    float still = 0; // seconds below the sleeping speed
    int flags = 0;
    int layer = 0;
    int bodyId = 0;
    bool awake = true;
    bool moved = false;    // this step: the transform must follow
    bool restless = false; // this step: touches a body that is not about to sleep
    bool upright = false;  // the spine points straight up (or there is none)
    bool listens = false;  // something on it hears collision stays
    ColliderProxy* proxy = nullptr;
    btVector3 offset;         // the centre less the body's position
    btVector3 force{0, 0, 0}; // until the next step
    btVector3 localSpine;     // the same in the collider's own frame

    SweptSphere Swept() const { return {center + halfSpine, center - halfSpine, radius}; }
};

class PlanarWorld {
public:
    explicit PlanarWorld(const std::array<uint32_t, 32>& layerMasks) : layerMasks_(layerMasks) {}

    // Whether the collider, carrying the body, glides (given that it is a sphere or a capsule).
    static bool Glides(const Rigidbody& body, const Collider& collider);
    void Add(ColliderProxy& proxy, Rigidbody& body, const RoundShape& shape);
    // Hands the velocity back to the Rigidbody, as Bullet's bodies do when they go.
    void Remove(ColliderProxy& proxy);
    // At each sync: the pose from the transform when it moved, the body's settings and moves.
    void Sync(ColliderProxy& proxy);
    // One step of dt: contacts among the bodies and with the built Bullet colliders, the push apart,
    // the moves, and the transforms written back.
    void Step(float dt, const std::vector<std::unique_ptr<ColliderProxy>>& colliders,
              ContactTracker& tracker);

    PlanarBody& body(const ColliderProxy& proxy) { return bodies_[proxy.slot]; }
    const PlanarBody& body(const ColliderProxy& proxy) const { return bodies_[proxy.slot]; }
    static void Wake(PlanarBody& body);
    size_t size() const { return bodies_.size(); }
    // The solid pairs within the contact margin in the last step.
    uint32_t solidContacts() const { return static_cast<uint32_t>(contacts_.size()); }

    // Appends the colliders touching or inside the sphere, in slot order.
    void Overlap(const btVector3& center, float radius, int layerMask, bool hitTriggers,
                 std::vector<Collider*>& out);
    // The nearest collider along the ray within `length`, if nearer than `at` (which it lowers).
    Collider* Raycast(const btVector3& from, const btVector3& unit, float length, int layerMask,
                      bool hitTriggers, float& at, btVector3& normal);
    Bounds BoundsOf(const ColliderProxy& proxy) const;

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    // A solid pair within the margin: with another body, with a Bullet body's stand-in in externals_
    // (when Bullet moves it), or with neither (a Bullet collider at its own velocity).
    struct SolidContact {
        uint32_t a;
        uint32_t b = kNone;
        uint32_t external = kNone;
        btVector3 normal;                 // toward a
        btVector3 otherVelocity{0, 0, 0}; // with neither
        float distance;
        float inverseMassSum;
    };
    // The solver's dense copy of a body's planar state, by solver slot: the bodies, then the
    // stand-ins, then a fixed slot (no gain) for each contact with neither.
    struct Planar {
        float x = 0, z = 0;
    };
    // An awake contact as the passes read it.
    struct Row {
        uint32_t a, b; // solver slots
        float nx, nz;  // the normal
        float tx, tz;  // the tangent, for friction
        float inverseMassSumInverse;
        float target; // the normal velocity to reach (bias included)
        float normalImpulse = 0, frictionImpulse = 0;
    };
    // An awake contact deeper than a velocity can mend: a position correction.
    struct PushRow {
        uint32_t a, b;
        float nx, nz;
        float inverseMassSumInverse;
        float target;
        float impulse = 0;
    };
    // What the pair search reads of each body, side by side.
    struct Probe {
        float x, z, reach;
        uint32_t meets; // the layers it meets
        uint32_t layer; // its own, as a bit
        uint32_t slot;
    };

    // A fresh body has no spine yet.
    static void SetPose(PlanarBody& body, ColliderProxy& proxy, bool fresh);
    static void ApplySettings(PlanarBody& body, ColliderProxy& proxy, const Rigidbody& rb, bool all);
    void BuildGrid();
    void FindBodyPairs(ContactTracker& tracker);
    void FindColliderPairs(const std::vector<std::unique_ptr<ColliderProxy>>& colliders,
                           ContactTracker& tracker);
    // A pair the probes did not turn away, `across` apart squared in the plane.
    void TestPair(uint32_t i, uint32_t j, float across, ContactTracker& tracker);
    void TestCollider(const ColliderProxy& collider, uint32_t j, ContactTracker& tracker);
    // With body b, or (b kNone) with a Bullet collider, whose body's stand-in is `external` when
    // Bullet moves it.
    void AddContact(uint32_t a, uint32_t b, uint32_t external, const RoundTouch& touch);
    uint32_t ExternalOf(btRigidBody& body);
    PlanarBody* OtherOf(const SolidContact& contact);
    void Solve(float dt);
    void WakeTouching();
    void BuildRows(float dt);
    void Gather();
    void Scatter();
    void Integrate(float dt);
    void Settle(float dt);
    void WriteBack();

    std::array<uint32_t, 32> layerMasks_;
    std::vector<PlanarBody> bodies_;
    std::vector<SolidContact> contacts_;
    std::vector<Row> rows_;
    std::vector<PushRow> pushRows_;
    std::vector<Planar> velocity_, push_, gain_; // by solver slot; gain: inverse mass times free axes
    std::vector<uint8_t> gathered_;              // by solver slot: copied in this step
    std::vector<uint32_t> touched_;              // the slots copied in, to be copied back
    std::vector<uint8_t> sleepy_;                // by solver slot: about to sleep (bodies and stand-ins)
    std::vector<PlanarBody> externals_;          // this step's stand-ins for Bullet's dynamic bodies
    std::vector<btRigidBody*> externalBodies_;
    CellGrid grid_;
    bool gridCurrent_ = false;
    float maxReach_ = 0;
    uint32_t layers_ = 0; // the layers the bodies are on
    std::vector<uint32_t> found_;
    std::vector<Probe> probes_; // in the grid's order, as of its last build
};

} // namespace platform
