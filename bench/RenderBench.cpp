// The frame of the whole first layout with 300 player figures and 200 enemy figures (and with 1,000
// and 300: the crowd's limit raised for the bench), offscreen at 1080x1920. BM_RenderFrame: the CPU time to
// gather the frame from the scene and submit it through GL; the driver's rasterising (llvmpipe threads here)
// is waited for outside the timing. Its label names the driver: Mesa's software rasteriser shades every
// vertex inside the draw calls, on this thread, which a GPU does on its own; with GALLIUM_NOOP=1 (as `make
// bench` runs it a second time) Mesa discards the draws after taking them, and the figure is the CPU's part
// of a frame alone. BM_CollectFrame: the GL-free part alone (scene walk, poses, buckets), the game's own
// share. Counters: draw_calls of the frame, figure_draw_calls (the draws that carry every figure) and
// instances. BM_WindowFrames: levels 1 and 2 played by the autoplay as the window plays them, every frame
// stepped, rendered and its interface drawn; allocs_per_frame counts the heap allocations per frame of
// level 2 after its first two seconds, when the pools, sprites and buffers have met a level already
// (allocs_per_frame_first_level: the same in level 1).
#include "AllocationCount.h"
#include "app/Autoplay.h"
#include "app/CrowdSandbox.h"
#include "app/GameComponents.h"
#include "crowd/PlayerGroupControl.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlWindow.h"
#include "platform/render/InterfaceAdOverlay.h"
#include "platform/render/InterfaceRenderer.h"
#include "platform/render/SceneCollector.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/figure/CharacterModel.h"
#include "platform/scene/Prefab.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/util/Log.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string_view>

using namespace platform;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

EngineOptions Options() {
    Log::SetConsoleEnabled(false);
    EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "throng-render-bench";
    std::filesystem::remove_all(options.dataDir);
    return options;
}

// Draws that carry the figures: the buckets their parts fill, seen as the frame saw them, and their
// shadows.
int FigureDrawCalls(const SceneRenderer& renderer) {
    DrawList figures;
    figures.SetViewer(renderer.camera().position, renderer.camera().PixelsPerUnit(kHeight));
    for (const auto& root : Engine::Current().activeScene().roots)
        for (CharacterModel* model : root->GetComponentsInChildren<CharacterModel>())
            model->Draw(model->transform()->localToWorldMatrix(), figures);
    int draws = figures.shadows().empty() ? 0 : 1;
    for (const DrawBucket& b : figures.buckets())
        draws += b.instances.empty() ? 0 : 1;
    return draws;
}

// The first level a second after its start, the crowd grown to `members` and an enemy horde of
// `enemies` ahead; false with `error` when it cannot be built.
bool BuildCrowdedLevel(Engine& engine, int members, int enemies, std::string& error) {
    G::dc().Load();
    if (!G::dc().hasConfig()) {
        error = "no game configuration";
        return false;
    }
    Input::state().screenWidth = kWidth;
    Input::state().screenHeight = kHeight;
    SceneManager::LoadScene("Prepare");
    engine.Step(engine.options().frameTime);
    Autoplay(engine).PlayToResult(1);
    PlayerGroupControl* crowd =
        GameManager::instance() ? GameManager::instance()->playerGroup.get() : nullptr;
    if (!crowd) {
        error = "the first level has no player's crowd";
        return false;
    }
    crowd->limitMaxRoles = std::max(crowd->limitMaxRoles, members);
    GrowInFormation(*crowd, members);
    // An enemy horde in rows ahead of the crowd, attacking.
    auto role = Resources::LoadPrefab("RolePrefabs/Role");
    const Vector3 ahead = crowd->transform()->position() + Vector3(0, 0, 20);
    for (int i = 0; i < enemies; ++i) {
        GameObject* enemy = Instantiate(
            *role,
            ahead + Vector3(static_cast<float>(i % 20) * 0.7f - 7, 0, static_cast<float>(i / 20) * 0.7f),
            Euler(0, 180, 0));
        enemy->SetLayer(9);
        if (auto* animator = enemy->GetComponentInChildren<Animator>()) animator->SetTrigger("AtkRun");
    }
    engine.Step(engine.options().frameTime); // poses and layout settle
    return true;
}

void BM_RenderFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine(Options());
    RegisterGameComponents();
    std::string error;
    auto window = GlWindow::Open({"bench", 64, 64, false, false}, error);
    auto renderer = window ? SceneRenderer::Create(engine.options().assetsDir, error) : nullptr;
    if (!renderer || !BuildCrowdedLevel(engine, static_cast<int>(state.range(0)),
                                        static_cast<int>(state.range(1)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    OffscreenTarget target(kWidth, kHeight);
    for (auto _ : state) {
        renderer->RenderFrame(kWidth, kHeight);
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = renderer->drawCalls();
    state.counters["figure_draw_calls"] = FigureDrawCalls(*renderer);
    state.counters["instances"] = static_cast<double>(renderer->drawList().instanceCount());
    const char* noop = std::getenv("GALLIUM_NOOP");
    state.SetLabel(noop && *noop && std::string_view(noop) != "0" && std::string_view(noop) != "false"
                       ? "draws discarded by Mesa's no-op driver"
                       : reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(BM_RenderFrame)->Args({300, 200})->Args({1000, 300})->Unit(benchmark::kMillisecond);

void BM_WindowFrames(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    constexpr int kWarmUpFrames = 120;
    // Per level played: frames, and allocations after the warm-up frames.
    std::array<int, 2> frames{};
    std::array<uint64_t, 2> counted{};
    for (auto _ : state) {
        Engine engine(Options());
        RegisterGameComponents();
        std::string error;
        auto window = GlWindow::Open({"bench", 64, 64, false, false}, error);
        auto renderer = window ? SceneRenderer::Create(engine.options().assetsDir, error) : nullptr;
        auto interfacePass = renderer ? InterfaceRenderer::Create(error) : nullptr;
        G::dc().Load();
        if (!interfacePass || !G::dc().hasConfig()) {
            state.SkipWithError(interfacePass ? "no game configuration" : error.c_str());
            return;
        }
        Input::state().screenWidth = kWidth;
        Input::state().screenHeight = kHeight;
        OffscreenTarget target(kWidth, kHeight);
        InterfaceDrawList list;
        std::string adNote;
        frames = {};
        counted = {};
        size_t level = 0;
        uint64_t before = 0;
        SceneManager::LoadScene("Prepare");
        engine.Step(engine.options().frameTime);
        Autoplay player(engine);
        player.WatchFrames([&] {
            renderer->RenderFrame(kWidth, kHeight);
            std::vector<DrawItem>& items = list.Build();
            AppendAdOverlay(AdNetwork::Current().Overlay(), kWidth, kHeight, items, adNote);
            interfacePass->Render(items, kWidth, kHeight);
            const uint64_t now = bench::AllocationCount();
            if (++frames[level] > kWarmUpFrames) counted[level] += now - before;
            before = now;
        });
        if (!player.PlayLevel().success) state.SkipWithError("the autoplay lost level 1");
        level = 1;
        if (!player.PlayToResult().success) state.SkipWithError("the autoplay lost level 2");
    }
    const auto perFrame = [&](size_t level) {
        return frames[level] > kWarmUpFrames
                   ? static_cast<double>(counted[level]) / (frames[level] - kWarmUpFrames)
                   : 0;
    };
    state.counters["frames"] = frames[1];
    state.counters["allocs_per_frame_first_level"] = perFrame(0);
    state.counters["allocs_per_frame"] = perFrame(1);
}
BENCHMARK(BM_WindowFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CollectFrame(benchmark::State& state) {
    Engine engine(Options());
    RegisterGameComponents();
    std::string error;
    if (!BuildCrowdedLevel(engine, 300, 200, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    SceneCollector collector;
    DrawList list;
    for (auto _ : state) {
        collector.CollectCurrent(list);
        benchmark::DoNotOptimize(list.instanceCount());
    }
    state.counters["instances"] = static_cast<double>(list.instanceCount());
}
BENCHMARK(BM_CollectFrame)->Unit(benchmark::kMicrosecond);

} // namespace
