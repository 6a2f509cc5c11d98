// The root of an interface drawn over the screen. It stands at the screen's centre with a uniform
// scale, so that world positions below it are screen pixels (origin lower left, as touches are),
// while widgets are laid out in the reference resolution's units (1080x1920, portrait).
//
// Scaler rule: scale = 2^lerp(log2(screenWidth / referenceWidth), log2(screenHeight / referenceHeight),
// matchWidthOrHeight). With the default match 0 the width decides: a 720x1280 screen scales by 2/3,
// and a taller phone (1080x2340) keeps the full width and gains height, so rows never run off the
// sides. Anchors keep edge-bound widgets at their edges whatever the height. With `expand` the canvas
// instead grows until the whole reference resolution fits: the smaller of the two ratios decides, so
// a landscape window shows the portrait layout whole, with its edge-bound widgets at the far sides.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

#include <vector>

namespace platform {

class Canvas : public Component {
public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    bool expand = false;
    int sortingOrder = 0; // canvases with a higher order are drawn later (on top)

    void Awake() override;
    void OnDestroy() override;

    // The canvas's size in reference units for the present screen.
    Vector2 size() const;
    float scaleFactor() const;
    // Follows the screen size: places the canvas and lays its widgets out again when the size
    // changed since the last call. Cheap when nothing changed.
    void Refresh();

    static float ScaleFactorFor(Vector2 screen, Vector2 reference, float match, bool expand = false);
    // Living canvases of the current application, in drawing order (sorting order, then creation),
    // into a buffer the caller keeps, so that it allocates nothing once it has grown.
    static void Active(std::vector<Canvas*>& out);

private:
    void Place(int width, int height);

    int screenWidth_ = 0, screenHeight_ = 0;
    float scale_ = 1;
};

} // namespace platform
