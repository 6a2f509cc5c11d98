// Frame cost of the player's crowd in the crowd sandbox, crowd logic and physics together:
// BM_CrowdFrame, one 60 Hz frame of a crowd running down the track; BM_DoorBurst, the 0.75 s (45
// frames) after 60 members hit a x5 door, while the copies are placed one by one through the slot
// search.
#include "app/CrowdSandbox.h"
#include "app/GameComponents.h"
#include "crowd/PlayerGroupControl.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/physics/bullet/PhysicsWorld.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <filesystem>
#include <memory>

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60;

// A fresh engine with the crowd set up, `members` strong and in formation.
struct RunningCrowd {
    explicit RunningCrowd(int members) : engine(Options()) {
        RegisterGameComponents();
        crowd = CrowdSandbox::Build().crowd;
        engine.Step(kFrame);
        GrowInFormation(*crowd, members);
        crowd->TouchStart();
        for (int i = 0; i < 120; ++i)
            engine.Step(kFrame); // walks into the disc are over
    }
    static EngineOptions Options() {
        Log::SetConsoleEnabled(false);
        EngineOptions options;
        options.dataDir = std::filesystem::temp_directory_path() / "throng-bench";
        options.frameTime = kFrame;
        return options;
    }

    Engine engine;
    PlayerGroupControl* crowd = nullptr;
};

void BM_CrowdFrame(benchmark::State& state) {
    RunningCrowd run(static_cast<int>(state.range(0)));
    for (auto _ : state)
        run.engine.Step(kFrame);
    state.counters["members"] = run.crowd->GetGroupCount();
    state.counters["broadphase_pairs"] =
        PhysicsWorld::Of(run.engine).bullet().getPairCache()->getNumOverlappingPairs();
}
BENCHMARK(BM_CrowdFrame)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_DoorBurst(benchmark::State& state) {
    int members = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<RunningCrowd>(60);
        state.ResumeTiming();
        run->crowd->MultipleGroup(5);
        for (int i = 0; i < 45; ++i)
            run->engine.Step(kFrame);
        state.PauseTiming();
        members = run->crowd->GetGroupCount();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["members_after"] = members;
}
BENCHMARK(BM_DoorBurst)->Unit(benchmark::kMillisecond);

} // namespace
