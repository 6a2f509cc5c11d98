// Arbitrary bytes as a figure description: a checked figure or one error, never a crash.
#include "platform/physics/LayerMask.h"
#include "platform/render/figure/FigureDescription.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const platform::LayerSettings layers =
        platform::LayerSettings::Parse(R"({"layers": {"3": "Red", "4": "Blue"}})", "ProjectSettings.json");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto load = platform::ParseFigure(text, "fuzz.json", layers);
    if (!load.figure && load.error.empty()) std::abort(); // a refusal always says why
    return 0;
}
