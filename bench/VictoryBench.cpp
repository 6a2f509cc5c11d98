// BM_VictoryShowFrames: the in-play display's own feedback, frame by frame, on the play scene of
// level 1: the victory chest's coins flying to the balance while "-N" pops rise where members were
// lost. One flight and a round of pops first warm everything up; then each iteration launches the
// coins again, adds a loss every sixth frame, and times the 90 frames of the flight one by one,
// counting the heap allocations made inside them.
#include "FrameTimes.h"
#include "RunningCrowd.h"
#include "app/CurrentLevel.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "level_objects/TreasureChest.h"
#include "platform/device/Input.h"
#include "platform/object/GameObject.h"
#include "ui/PlayUI.h"

#include <benchmark/benchmark.h>

using namespace platform;
using bench::kFrame;

namespace {

constexpr int kFlightFrames = 90, kFramesPerLoss = 6;

void Fly(Engine& engine, PlayUI& display, const Vector3& chest, bench::FrameTimes* times) {
    display.FlyChestCoins(chest);
    for (int frame = 0; frame < kFlightFrames; ++frame) {
        if (frame % kFramesPerLoss == 0) display.ShowLoss({static_cast<float>(frame % 16 - 8), 0, 20}, 1);
        if (times)
            times->Step(engine, kFrame);
        else
            engine.Step(kFrame);
    }
}

void BM_VictoryShowFrames(benchmark::State& state) {
    Engine engine(bench::RunningCrowd::Options());
    RegisterGameComponents();
    G::dc().Load();
    Input::state().screenWidth = 1080;
    Input::state().screenHeight = 1920;
    SceneManager::LoadScene("PlayScene");
    for (int i = 0; i < 3; ++i)
        engine.Step(kFrame);
    PlayUI* display = PlayUI::Current();
    LevelControl* level = CurrentLevel();
    if (!display || !level || !level->chest) {
        state.SkipWithError("the play scene has no display or no chest");
        return;
    }
    const Vector3 chest = level->chest->transform()->position();
    Fly(engine, *display, chest, nullptr);
    bench::FrameTimes times;
    for (auto _ : state)
        Fly(engine, *display, chest, &times);
    times.Report(state);
}
BENCHMARK(BM_VictoryShowFrames)->Unit(benchmark::kMillisecond);

} // namespace
