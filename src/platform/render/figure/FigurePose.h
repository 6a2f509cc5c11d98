// A figure posed: a motion of its description at a normalised time in, the placement of each part
// in the figure's own space out (feet on y = 0, facing +z). Pure functions, so a pose at a known
// time can be checked without a scene; nothing is allocated.
#pragma once

#include "platform/render/figure/FigureDescription.h"

#include <array>

namespace platform {

struct FigurePose {
    std::array<Matrix4, kMaxFigureParts> parts;  // unit mesh -> figure space
    std::array<Matrix4, kMaxFigureParts> joints; // joint frame (no part scale) -> figure space
};

// The value of every channel (RootChannel, then PartChannel) of `motion` at clip time `t` (0 to 1);
// channels the motion leaves keep their rest values.
std::array<float, kMaxFigureChannels> EvaluateMotion(const FigureDescription& figure, int motion, float t);

// `normalizedTime` may exceed 1: a looping motion starts over, one that does not loop holds its end.
FigurePose PoseFigure(const FigureDescription& figure, int motion, float normalizedTime);

} // namespace platform
