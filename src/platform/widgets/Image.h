// A coloured rectangle, optionally drawn with a sprite (by name, see SpriteLibrary) and optionally
// filled only in part: horizontally from one edge, or radially around its centre.
#pragma once

#include "platform/widgets/Graphic.h"

#include <string>

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite; // "" draws a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top. Radial: the
    // start angle, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1; // written through SetFillAmount, which keeps it within 0..1

    void SetFillAmount(float amount);
};

} // namespace platform
