// A figure posed: a motion of its description at a normalised time in, the placement of each part
// in the figure's own space out (feet on y = 0, facing +z). Pure functions, so a pose at a known
// time can be checked without a scene; nothing is allocated.
#pragma once

#include "platform/render/figure/FigureDescription.h"

#include <array>

namespace platform {

// a * b for a placement b, whose bottom row is (0, 0, 0, 1): the full product's sums without the
// terms that multiply by that row (a zero may come out with the other sign). A figure's parts and
// pieces are all placed so, a dozen products a figure.
inline Matrix4 TimesPlacement(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int j = 0; j < 3; ++j)
        r[j] = a[0] * b[j][0] + a[1] * b[j][1] + a[2] * b[j][2];
    r[3] = a[0] * b[3][0] + a[1] * b[3][1] + a[2] * b[3][2] + a[3];
    return r;
}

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
