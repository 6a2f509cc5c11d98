// The procedural poses of the figures: a clip name and a normalised time in, the placement of each
// rigid part in the figure's own space out (feet on y = 0, facing +z, one unit tall for a
// character). Pure functions, so a pose at a known time can be checked without a scene.
#pragma once

#include "platform/render/MeshData.h"
#include "platform/util/Math.h"

#include <array>
#include <string_view>

namespace platform {

enum class FigureKind { Role, Boss };

enum class FigurePart { Body, Head, ArmLeft, ArmRight, LegLeft, LegRight, Count };
inline constexpr size_t kFigurePartCount = static_cast<size_t>(FigurePart::Count);

struct FigurePose {
    std::array<Matrix4, kFigurePartCount> parts;  // unit mesh -> figure space
    std::array<Matrix4, kFigurePartCount> joints; // joint frame (no part scale) -> figure space
};

// The mesh each part is drawn with.
MeshKind PartMesh(FigurePart part);
// `clip` is the animator's clip ("Role_Run", "Boss_Atk2"); the part after the last '_' names the
// motion. An unknown or empty clip stands idle. `normalizedTime` may exceed 1 (looping clips).
FigurePose PoseFigure(FigureKind kind, std::string_view clip, float normalizedTime);

} // namespace platform
