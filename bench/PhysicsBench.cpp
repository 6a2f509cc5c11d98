// Cost of one engine fixed step (FixedUpdate, then the physics step with its contact reports) in a
// crowd scene: per unit of the argument, 300 solid member capsules (dynamic, with the character
// template's body settings: no gravity, height and rotation locked) packed in a disc on a ground box
// and kept milling about, 300 trigger capsules (enemies that sway sideways and standing neutral
// figures, some among the members; kinematic, or dynamic as the character template makes them, by
// the second argument) and 60 static trigger boxes (doors, pads, traps, some under the crowd).
#include "AllocationCount.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"
#include "platform/physics/bullet/PhysicsWorld.h"
#include "platform/physics/grid/PlanarWorld.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <filesystem>

using namespace platform;

namespace {

constexpr int kMembers = 300, kEnemies = 150, kNeutrals = 150, kVolumes = 60;
constexpr float kGoldenAngle = 2.39996323f;
constexpr float kMillingSpeed = 0.8f;

// Mills the crowd about its centre, every member at the same walking pace whatever its distance
// from the centre (so that a bigger crowd moves no faster), each holding that distance: the members
// keep moving (so they stay awake) and keep touching their neighbours.
class Milling : public Component {
public:
    Rigidbody* body = nullptr;
    float radius = 0;
    void FixedUpdate() override {
        const Vector3 p = transform()->position();
        const Vector3 out = Normalized(Vector3(p.x, 0, p.z));
        const Vector3 around{-out.z, 0, out.x};
        const float r = Magnitude(Vector3(p.x, 0, p.z));
        body->SetVelocity(around * kMillingSpeed + out * (radius - r));
    }
};

class Sway : public Component {
public:
    Rigidbody* body = nullptr;
    Vector3 home;
    float phase = 0;
    void FixedUpdate() override { body->MovePosition(home + Vector3(std::sin(Time::time() + phase), 0, 0)); }
};

// What the characters' own logic costs at least: one call per report.
class Contacts : public Component {
public:
    int reports = 0;
    void OnTriggerEnter(Collider&) override { ++reports; }
    void OnTriggerStay(Collider&) override { ++reports; }
    void OnTriggerExit(Collider&) override { ++reports; }
};

GameObject* Capsule(const char* name, const Vector3& at, const char* layer, bool kinematic, bool trigger) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(at);
    o->SetLayer(LayerMask::NameToLayer(layer));
    auto* rb = o->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    // The character template's settings: members glide on the track plane.
    rb->useGravity = false;
    rb->drag = kinematic ? 0.0f : 8.0f;
    rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.25f;
    capsule->height = 1.0f;
    capsule->isTrigger = trigger;
    o->AddComponent<Contacts>();
    return o;
}

// Sunflower packing: even spacing at any count, neighbours about 0.49 apart, so that members of
// radius 0.25 touch one to three others.
Vector3 InDisc(int i, float y) {
    const float r = 0.29f * std::sqrt(float(i) + 0.5f);
    return {r * std::cos(i * kGoldenAngle), y, r * std::sin(i * kGoldenAngle)};
}

// `kinematicCharacters`: the enemies and neutral figures as kinematic bodies (Bullet's side), or as
// the character template makes them (dynamic triggers that glide, on the grid).
void BuildScene(int scale, bool kinematicCharacters) {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 50});
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->AddComponent<BoxCollider>()->size = {80, 1, 200};

    const int members = kMembers * scale;
    const float discRadius = 0.29f * std::sqrt(float(members));
    for (int i = 0; i < members; ++i) {
        GameObject* m = Capsule("member", InDisc(i, 0.5f), "Player", false, false);
        auto* milling = m->AddComponent<Milling>();
        milling->body = m->GetComponent<Rigidbody>();
        milling->radius = Magnitude(InDisc(i, 0));
    }
    for (int i = 0; i < kEnemies * scale; ++i) {
        const Vector3 home{float(i % 15) * 1.2f - 9, 0.5f, discRadius + 4 + float(i / 15) * 1.2f};
        GameObject* e = Capsule("enemy", home, "Enermy", kinematicCharacters, true);
        auto* sway = e->AddComponent<Sway>();
        sway->body = e->GetComponent<Rigidbody>();
        sway->home = home;
        sway->phase = float(i);
    }
    // A fifth of the neutral figures stand among the members, the rest further down the track.
    for (int i = 0; i < kNeutrals * scale; ++i) {
        const Vector3 at = i % 5 == 0
                               ? InDisc(i * 2 % members, 0.5f) + Vector3(0.27f, 0, 0)
                               : Vector3(float(i % 10) * 1.5f - 7, 0.5f, discRadius + 30 + float(i / 10));
        Capsule("neutral", at, "Neutral", kinematicCharacters, true);
    }
    for (int i = 0; i < kVolumes * scale; ++i) {
        GameObject* v = GameObject::Create("volume");
        const bool underCrowd = i % 10 == 0;
        v->transform()->SetPosition(underCrowd ? InDisc(i * 5 % members, 0.25f)
                                               : Vector3(float(i % 3) * 6 - 6, 1, 10 + float(i) * 2));
        auto* box = v->AddComponent<BoxCollider>();
        box->size = underCrowd ? Vector3(1, 0.5f, 1) : Vector3(3, 2, 0.5f);
        box->isTrigger = true;
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "throng-bench";
    Engine engine(options);
    BuildScene(static_cast<int>(state.range(0)), state.range(1) != 0);
    constexpr float kFixedStep = 0.02f; // one fixed step per frame
    for (int i = 0; i < 100; ++i)
        engine.Step(kFixedStep); // settled, starts behind us
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state)
        engine.Step(kFixedStep);
    const uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    PhysicsWorld& world = PhysicsWorld::Of(engine);
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["on_the_grid"] = static_cast<double>(world.planar().size());
    state.counters["bullet_pairs"] = world.bullet().getPairCache()->getNumOverlappingPairs();
    state.counters["touching_pairs"] = static_cast<double>(world.touchingPairCount());
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"scale", "kinematic"})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
