// Measures of a synthesised clip for the audio tests: its loudest sample, a side's level over a
// stretch, how often a side crosses zero (its pitch), and the synthesiser run on a recipe text.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace audio_test {

inline int PeakOf(const std::vector<int16_t>& side) {
    int peak = 0;
    for (int16_t s : side)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Of both sides.
inline int Peak(const platform::AudioClip& clip) {
    return std::max(PeakOf(clip.samples), PeakOf(clip.right));
}

// Root mean square of side[from, to).
inline double Level(const std::vector<int16_t>& side, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(side[i]) * side[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

inline int Crossings(const std::vector<int16_t>& side, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        n += (side[i - 1] < 0) != (side[i] < 0);
    return n;
}

// The largest step between neighbouring samples of side[from, to).
inline int LargestStep(const std::vector<int16_t>& side, size_t from, size_t to) {
    int step = 0;
    for (size_t i = from + 1; i < to; ++i)
        step = std::max(step, std::abs(side[i] - side[i - 1]));
    return step;
}

inline platform::AudioClip Synth(const std::string& recipe) {
    std::string error;
    auto clip = platform::SynthesiseClip(recipe, "test.json", error);
    EXPECT_TRUE(clip) << error;
    return clip ? *clip : platform::AudioClip{};
}

} // namespace audio_test
