// Whole levels headless: BM_LevelAutoplay, level 1 played by the autoplay from start to result, with
// sim_per_wall = simulated seconds per wall-clock second; BM_Assault, the assault of 300 shown and
// 450 hidden members on a boss of 1000 hit points, from the finale to the last send.
#include "app/Autoplay.h"
#include "app/CrowdSandbox.h"
#include "app/GameComponents.h"
#include "characters/boss/EnermyBoss.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/LevelControl.h"
#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "platform/scene/Prefab.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>

using namespace platform;

namespace {

// Each engine built from these options gets the same seed, so runs do not differ by it.
EngineOptions Options(const std::filesystem::path& data) {
    Log::SetConsoleEnabled(false);
    EngineOptions options;
    options.dataDir = data;
    options.seed = 5;
    return options;
}

void BM_LevelAutoplay(benchmark::State& state) {
    double simulated = 0, wall = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration has its own numbered directory, cleared before and after use, so a level
        // never starts from data that another run saved.
        const auto data =
            std::filesystem::temp_directory_path() / ("throng-bench-level-" + std::to_string(run++));
        std::filesystem::remove_all(data);
        {
            // The inner block destroys the engine while the timer is paused, and before its data
            // directory is removed.
            Engine engine(Options(data));
            RegisterGameComponents();
            G::dc().Load();
            SceneManager::LoadScene("PlayScene");
            engine.Step(engine.options().frameTime);
            Autoplay player(engine);
            state.ResumeTiming();
            // The ratio needs the wall time as a plain number, so it is measured here beside the
            // benchmark's own timer, around the play alone.
            const auto start = std::chrono::steady_clock::now();
            const LevelReport report = player.PlayToResult();
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            simulated += report.seconds;
            state.PauseTiming();
            if (!report.success) state.SkipWithError("the autoplay lost level 1");
        }
        std::filesystem::remove_all(data);
        state.ResumeTiming();
    }
    // 60 simulated seconds played in 2 wall seconds give 30.
    state.counters["sim_per_wall"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_LevelAutoplay)->Unit(benchmark::kMillisecond);

void BM_Assault(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the engine can be destroyed at a chosen point, inside the paused
        // part below.
        auto engine =
            std::make_unique<Engine>(Options(std::filesystem::temp_directory_path() / "throng-bench"));
        RegisterGameComponents();
        G::dc().Load();
        const CrowdSandbox sandbox = CrowdSandbox::Build();
        engine->Step(engine->options().frameTime);
        PlayerGroupControl& crowd = *sandbox.crowd;
        GrowInFormation(crowd, 300);
        crowd.currentHideRoles = 450;
        GameObject* bossObject =
            Instantiate(*Resources::LoadPrefab("LevelObjects/Boss"), sandbox.level->transform());
        bossObject->transform()->SetPosition({0, 0, 30});
        auto* boss = bossObject->GetComponent<EnermyBoss>();
        boss->InitBossValue(BossData{1, 1000});
        sandbox.level->boss = boss;
        // The crowd and the boss run for 60 frames outside the timing, so the cost of their first
        // frames is not charged to the assault.
        for (int i = 0; i < 60; ++i)
            engine->Step(engine->options().frameTime);
        state.ResumeTiming();
        sandbox.level->StartFinallyShow();
        const double start = Time::time();
        // Ends at the first of three events: 4.5 s of engine time have passed, the boss is dead,
        // or no shown member is left. The limit is in engine time, so a slow machine still steps
        // through the same stretch of the assault.
        while (Time::time() - start < 4.5 && !boss->isDie && crowd.GetGroupCount() > 0)
            engine->Step(engine->options().frameTime);
        // The teardown is not timed. The timer must run again before the iteration ends, because
        // the next one begins by pausing it.
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Assault)->Unit(benchmark::kMillisecond);

} // namespace
