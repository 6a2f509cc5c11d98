// Arbitrary bytes as an animation controller: a checked controller or one error, never a crash.
#include "platform/animation/AnimatorController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto load = platform::ParseAnimatorController(text, "fuzz.json");
    if (!load.controller && load.error.empty()) std::abort(); // a refusal always says why
    return 0;
}
