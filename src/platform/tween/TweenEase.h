// Easing curves of the tween facility: progress in [0, 1] to eased progress. Out-back overshoots
// past 1 before settling; every curve gives 0 at 0 and 1 at 1.
#pragma once

#include <cstdint>

namespace platform {

enum class Ease : uint8_t { Linear, OutQuad, InOutQuad, OutCirc, OutBack };

float Eased(Ease ease, float t);

} // namespace platform
