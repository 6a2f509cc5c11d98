// Cost of one engine frame with a crowd-sized scene: 1,000 objects, each with a component that
// updates and one that late-updates, and 500 routines that resume every frame.
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/util/Log.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace platform;

namespace {

// Changes the transform in every Update, by one unit of z per second.
class Mover : public Component {
public:
    void Update() override {
        transform()->SetLocalPosition(transform()->localPosition() + Vector3(0, 0, Time::deltaTime()));
    }
};

class Follower : public Component {
public:
    float sum = 0;
    // Reads the position in the late update, and keeps the sum in a field so that the read has a
    // result.
    void LateUpdate() override { sum += transform()->localPosition().z; }
};

class Ticker : public Component {
public:
    int ticks = 0;
    // Never finishes: each resume adds one tick, loops and suspends again at NextFrame, so a frame
    // pays for one resume per routine.
    Routine Tick() {
        for (;;) {
            co_await NextFrame{};
            ++ticks;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    EngineOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "throng-bench";
    Engine engine(options);
    constexpr int kObjects = 1000;
    constexpr int kRoutines = 500;
    for (int i = 0; i < kObjects; ++i) {
        GameObject* o = GameObject::Create("member");
        o->AddComponent<Mover>();
        o->AddComponent<Follower>();
        // Only the first 500 of the 1,000 objects carry a routine.
        if (i < kRoutines) {
            Ticker* t = o->AddComponent<Ticker>();
            t->StartRoutine(t->Tick());
        }
    }
    engine.RunFrames(2); // starts are behind us
    for (auto _ : state)
        engine.Step(1.0f / 60.0f);
    // The inverted rate is the time divided by the component calls, 2 * 1,000 per frame: a frame
    // of 1 ms gives 0.5 microseconds. The routines' resumes are in the time but not in the
    // divisor.
    state.counters["us_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 2 * kObjects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

} // namespace
