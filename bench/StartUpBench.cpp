// BM_StartUp: what the headless game does before its first level can start, on a fresh store on disk:
// the engine, the store created and loaded, the start-up scene and the play scene with its level, its
// interface and its sounds (not made: nobody hears a headless run), until the scene's manager has its
// crowd. The process's own start (loading the shared libraries) and end are outside it.
#include "app/GameComponents.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/frame/Engine.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>

using namespace platform;

namespace {

void BM_StartUp(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto data =
            std::filesystem::temp_directory_path() / ("throng-bench-start-" + std::to_string(run++));
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        {
            EngineOptions options;
            options.dataDir = data;
            options.seed = 1;
            Engine engine(options);
            RegisterGameComponents();
            G::dc().Load();
            SceneManager::LoadScene("Prepare");
            for (int i = 0; i < 600 && !(GameManager::instance() && GameManager::instance()->playerGroup);
                 ++i)
                engine.Step(options.frameTime);
            if (!GameManager::instance()) state.SkipWithError("the play scene did not start");
            state.PauseTiming();
        }
        std::filesystem::remove_all(data);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

} // namespace
