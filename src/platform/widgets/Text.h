// A text label: the string, its size in reference pixels, colour, alignment in its rectangle and an
// optional outline. Measured with FontMetrics; drawn by the renderer from the draw list.
#pragma once

#include "platform/widgets/Graphic.h"

#include <string>

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 40; // reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool outline = false;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 3; // reference pixels
};

} // namespace platform
