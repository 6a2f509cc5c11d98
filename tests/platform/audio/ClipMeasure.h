// For the audio tests: the clip levels, how often a side crosses zero (its pitch), and the
// synthesiser run on a recipe text.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/ClipLevels.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace audio_test {

using platform::LargestStep;
using platform::Level;
using platform::Peak;
using platform::PeakOf;

inline int Crossings(const std::vector<int16_t>& side, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        n += (side[i - 1] < 0) != (side[i] < 0);
    return n;
}

inline platform::AudioClip Synth(const std::string& recipe) {
    std::string error;
    auto clip = platform::SynthesiseClip(recipe, "test.json", error);
    EXPECT_TRUE(clip) << error;
    return clip ? *clip : platform::AudioClip{};
}

} // namespace audio_test
