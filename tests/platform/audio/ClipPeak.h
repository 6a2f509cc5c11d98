// The loudest sample of a clip, for tests that check a sound is audible or does not clip.
#pragma once

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace audio_test {

inline int Peak(const platform::AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

} // namespace audio_test
