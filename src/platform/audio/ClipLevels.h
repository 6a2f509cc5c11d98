// Levels of a clip's samples, for checking sounds (the sound report, the tests): the loudest
// sample, the loudness over a stretch and the largest step between neighbouring samples, which is
// where a click shows.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

int PeakOf(const std::vector<int16_t>& side);
// Of both sides.
int Peak(const AudioClip& clip);
// Root mean square of side[from, to).
double Level(const std::vector<int16_t>& side, size_t from, size_t to);
// The largest step between neighbouring samples of side[from, to).
int LargestStep(const std::vector<int16_t>& side, size_t from, size_t to);

} // namespace platform
