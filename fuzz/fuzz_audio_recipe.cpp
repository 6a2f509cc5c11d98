// Arbitrary bytes as a synthesiser recipe: a clip or one error, never a crash.
#include "platform/audio/AudioSynth.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto clip = platform::SynthesiseClip(text, "fuzz.json", error);
    if (!clip && error.empty()) std::abort();
    if (clip) clip->MakeSamples(); // the recipe is read at once, the samples made on first use
    return 0;
}
