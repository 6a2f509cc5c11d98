// BM_FightFrames: a running fight frame by frame. 300 shown members (a deep hidden reserve fills the
// places of the fallen) run down the track against 4 enemy crowds of 50 charging at them; a crowd
// that is wiped out or has stopped chasing is spawned afresh ahead of the player between two frames,
// so the fight never thins out. After 120 warm-up frames, 600 frames are timed one by one and the
// heap allocations made inside them counted.
#include "AllocationCount.h"
#include "FrameTimes.h"
#include "RunningCrowd.h"
#include "characters/RoleControl.h"
#include "characters/groups/EnermyGroup.h"
#include "flow/LevelControl.h"
#include "platform/physics/bullet/PhysicsWorld.h"
#include "platform/physics/grid/PlanarWorld.h"
#include "platform/scene/Prefab.h"

#include <array>
#include <benchmark/benchmark.h>

using namespace platform;
using bench::kFrame;

namespace {

constexpr int kShown = 300, kEnemyCrowds = 4, kEnemiesPerCrowd = 50;
constexpr int kWarmUpFrames = 120, kTimedFrames = 600;
constexpr float kEnemyDiscRadius = 3;
// Where each enemy crowd stands relative to the player's, when it is spawned: near enough to chase
// (an enemy crowd stops with no player member within 10 of it).
constexpr std::array<Vector3, kEnemyCrowds> kAhead = {Vector3{-5, 0, 7}, Vector3{5, 0, 7}, Vector3{-3, 0, 4},
                                                      Vector3{3, 0, 4}};

class Fight {
public:
    Fight() : run_(kShown) {
        run_.crowd->currentHideRoles = 1'000'000;
        for (int i = 0; i < kEnemyCrowds; ++i) {
            GameObject* o = Instantiate(*Resources::LoadPrefab("LevelObjects/EnemyCrowd"),
                                        run_.sandbox.level->transform());
            enemies_[i] = o->GetComponent<EnermyGroup>();
            enemies_[i]->createRange = kEnemyDiscRadius;
        }
        run_.engine.Step(kFrame); // the enemy crowds' first frame
        for (int i = 0; i < kEnemyCrowds; ++i)
            Charge(i);
    }

    // Respawns the crowds that are out of the fight; outside the timed frames.
    void KeepEnemiesComing() {
        for (int i = 0; i < kEnemyCrowds; ++i)
            if (enemies_[i]->GetGroupCount() == 0 || enemies_[i]->isStopMove) Charge(i);
    }

    Engine& engine() { return run_.engine; }
    int shown() { return run_.crowd->GetGroupCount(); }
    int enemies() const {
        int n = 0;
        for (const EnermyGroup* group : enemies_)
            n += const_cast<EnermyGroup*>(group)->GetGroupCount();
        return n;
    }

private:
    void Charge(int i) {
        EnermyGroup& group = *enemies_[i];
        const std::vector<Ref<RoleControl>> left = group.roleGroup;
        for (const Ref<RoleControl>& member : left)
            if (member && !member->isDie) member->Die(false);
        group.StopAllRoutines();
        group.CancelInvoke();
        group.isFight = false;
        group.isStopMove = false;
        group.transform()->SetPosition(run_.crowd->transform()->position() + kAhead[i]);
        group.enermyCount = kEnemiesPerCrowd;
        group.Spawner();
        group.StartFight();
    }

    bench::RunningCrowd run_;
    std::array<EnermyGroup*, kEnemyCrowds> enemies_{};
};

void BM_FightFrames(benchmark::State& state) {
    bench::FrameTimes timed;
    int shownAtEnd = 0, enemiesAtEnd = 0;
    double solidContacts = 0;
    for (auto _ : state) {
        Fight fight;
        bench::FrameTimes warmUp;
        timed = {};
        for (int i = 0; i < kWarmUpFrames; ++i) {
            fight.KeepEnemiesComing();
            warmUp.Step(fight.engine(), kFrame);
        }
        solidContacts = 0;
        for (int i = 0; i < kTimedFrames; ++i) {
            fight.KeepEnemiesComing();
            timed.Step(fight.engine(), kFrame);
            solidContacts += PhysicsWorld::Of(fight.engine()).planar().solidContacts();
        }
        shownAtEnd = fight.shown();
        enemiesAtEnd = fight.enemies();
    }
    timed.Report(state);
    state.counters["shown_at_end"] = shownAtEnd;
    state.counters["enemies_at_end"] = enemiesAtEnd;
    // Solid pairs the push apart worked on in the last step of each frame, on average.
    state.counters["solid_contacts"] = solidContacts / kTimedFrames;
}
BENCHMARK(BM_FightFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
