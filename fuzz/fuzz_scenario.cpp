// Arbitrary bytes as a scenario file: a scenario the runner can play (steps in time order from 0, a
// run that lasts, a frame length in (0, 1] s, known touch phases) or one error naming the file,
// never a crash.
#include "app/scenario/Scenario.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto scenario = Scenario::Parse(text, "fuzz.json", "/scenarios", error);
    if (!scenario) {
        if (error.rfind("fuzz.json: ", 0) != 0) std::abort();
        return 0;
    }
    static const char* const phases[] = {"began", "moved", "stationary", "ended", "cancelled"};
    const auto& steps = scenario->steps;
    if (!(scenario->endAt > 0) || !(scenario->frameDt > 0 && scenario->frameDt <= 1)) std::abort();
    if (!std::is_sorted(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.at < b.at; }))
        std::abort();
    for (const ScenarioStep& step : steps) {
        if (!(step.at >= 0)) std::abort();
        if (step.kind == ScenarioStep::Kind::Touch &&
            std::find(std::begin(phases), std::end(phases), step.touchPhase) == std::end(phases))
            std::abort();
    }
    return 0;
}
