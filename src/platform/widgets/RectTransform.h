// The rectangle of an interface object inside its parent's: anchors (fractions of the parent's
// rectangle), a pivot (fraction of its own), a size added to the anchors' span, and the pivot's
// offset from the anchors. The node's Transform stays the source of truth for placement, so tweens
// of local position, scale and rotation move widgets as they move anything else: a layout pass
// (Canvas) only turns the anchored position into a local position for the parent's current size.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

#include <array>

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // x, y: the lower left corner
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    // The layout's value: where the pivot sits relative to the anchors' reference point. Read at
    // the first layout only; afterwards use Get/SetAnchoredPosition.
    Vector2 anchoredPosition{0, 0};

    void Awake() override;

    // Width and height in the parent's units (the canvas's reference pixels under a canvas).
    Vector2 size() const;
    // The rectangle around the pivot in the object's own space.
    Rect rect() const;
    // The pivot's offset from the anchors, read from the node's local position.
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Places the node for its parent's present size, keeping its anchored position. The canvas runs
    // it for every widget, parents first, when it is created and when the screen size changes.
    void ApplyLayout();
    // The four corners in world space (screen pixels under a canvas): lower left, lower right, upper
    // right, upper left.
    std::array<Vector2, 4> WorldCorners() const;
    // Whether a world point lies inside the rectangle, rotation and scale included.
    bool ContainsWorldPoint(Vector2 point) const;

private:
    RectTransform* parentRect() const;
    Vector2 AnchorOffset() const;

    Vector2 anchorOffset_{0, 0}; // from the parent's pivot to the anchors' reference point, last layout
    bool laidOut_ = false;
};

} // namespace platform
