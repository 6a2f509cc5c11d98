// The interface as the renderer draws it: every active canvas walked in drawing order (canvases by
// sorting order; in each, parents before children, children in order), yielding screen-space
// rectangles and texts in pixels with their final colours (tint and group alpha applied). Nothing
// here touches the GPU; the renderer draws the list front to back as given, alpha-blended.
//
// Corners are lower left, lower right, upper right, upper left, in pixels with the origin at the
// lower left of the screen; they already carry the widget's rotation and scale. Elements that are
// fully transparent or shrunk to nothing are left out.
//
// The items borrow their texts and sprite names from the widgets (or, for the advertising overlay,
// from its caller), so a list holds until the interface next changes: it is built and drawn in one
// frame, and kept from frame to frame so that drawing allocates nothing once its sizes are reached.
#pragma once

#include "platform/util/Math.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

#include <array>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

struct DrawRect {
    std::array<Vector2, 4> corners;
    Color color;
    std::string_view sprite; // "" for a plain rectangle; else look it up in SpriteLibrary
    ImageType type = ImageType::Simple;
    // Sliced: the sprite's borders (left, bottom, right, top) in screen pixels, kept at that size
    // while the middle stretches.
    Vector4 sliceBorder{0, 0, 0, 0};
    // Filled images: which part of the rectangle shows.
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
};

struct DrawText {
    std::string_view text;      // UTF-8
    std::array<Vector2, 4> box; // the label's rectangle
    float pixelSize = 0;        // em height in screen pixels
    Color color;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool outline = false;
    Color outlineColor;
    float outlineWidth = 0; // screen pixels
    float rotation = 0;     // degrees about the screen's z axis, counter-clockwise
};

using DrawItem = std::variant<DrawRect, DrawText>;

class Canvas;

class InterfaceDrawList {
public:
    // The active canvases walked again, after each has laid itself out for the screen's size.
    std::vector<DrawItem>& Build();

private:
    std::vector<DrawItem> items_;
    std::vector<Canvas*> canvases_;
};

} // namespace platform
