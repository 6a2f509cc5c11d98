// Arbitrary bytes as a scenario file, which may be a recording (JSON lines): a scenario or one error
// naming what is wrong, never a crash. The fuzzer is steered to recordings by seeds that start with
// a header line such as {"recording":1} followed by frame lines.
#include "app/scenario/Scenario.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto scenario = Scenario::Parse(text, "fuzz.jsonl", "/", error);
    if (!scenario && error.empty()) std::abort();
    if (scenario && !scenario->recorded.empty() && scenario->recorded.front().frame != 1) std::abort();
    return 0;
}
