// What the game's sounds cost to make at load: the 16 s music loop, and every effect together.
#include "platform/audio/AudioSynth.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened raises no error here; the result is then an empty string.
std::string Recipe(const std::string& name) {
    std::ifstream file(std::string(THRONG_ASSETS_DIR) + "/Audio/" + name + ".json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void Synthesise(benchmark::State& state, const std::vector<std::string>& names) {
    // The recipes are read before the timed loop, so disk access stays out of the figure. One
    // iteration makes every clip in the list, so the time is that of the whole set.
    std::vector<std::string> recipes;
    for (const std::string& name : names)
        recipes.push_back(Recipe(name));
    std::string error;
    for (auto _ : state)
        for (const std::string& recipe : recipes) {
            auto clip = platform::SynthesiseClip(recipe, "bench.json", error);
            if (!clip) {
                // The error ends the benchmark; returning from inside the loop is allowed once
                // SkipWithError has been called.
                state.SkipWithError(error.c_str());
                return;
            }
            clip->MakeSamples(); // as at load when the sound is heard
            // Makes the samples count as used, so the compiler cannot drop the work that made
            // them.
            benchmark::DoNotOptimize(clip->samples().data());
        }
}

void BM_SynthesiseMusic(benchmark::State& state) {
    Synthesise(state, {"music"});
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEffects(benchmark::State& state) {
    Synthesise(state, {"tap", "pick", "tab", "ticking", "dead", "equip", "hit", "boss", "gold", "victory",
                       "lose", "join", "upgrade"});
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

} // namespace
