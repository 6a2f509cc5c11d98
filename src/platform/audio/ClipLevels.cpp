/*
 * Measures 16-bit samples: the peak of a whole clip, and the root mean square and largest jump
 * between neighbours over a stretch of one side.
 */
#include "platform/audio/ClipLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

int PeakOf(const std::vector<int16_t>& side) {
    int peak = 0;
    for (int16_t s : side)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

int Peak(const AudioClip& clip) {
    return std::max(PeakOf(clip.samples()), PeakOf(clip.right()));
}

// The stretch is [from, to), and `to` must not pass the end of `side`. Samples 3 and 4 give
// sqrt(25 / 2), about 3.5.
double Level(const std::vector<int16_t>& side, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double>(side[i]) * side[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

int LargestStep(const std::vector<int16_t>& side, size_t from, size_t to) {
    int step = 0;
    for (size_t i = from + 1; i < to; ++i)
        step = std::max(step, std::abs(side[i] - side[i - 1]));
    return step;
}

} // namespace platform
