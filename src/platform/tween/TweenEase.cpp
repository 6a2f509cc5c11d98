/*
 * Stateless formulas that bend a tween's linear progress.
 */
#include "platform/tween/TweenEase.h"

#include <cmath>

namespace platform {
namespace {
constexpr float kBackOvershoot = 1.70158f;
}

float Eased(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::OutBack: {
        const float u = t - 1;
        // At t = 0.5, u is -0.5 and the result about 1.088: already past the end, with the way
        // back still to come.
        return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
    }
    return t;
}

} // namespace platform
