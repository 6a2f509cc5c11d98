// Which interface element is under a screen point: the graphic drawn last (topmost) among those
// that take pointers: raycast targets, active, enabled, under no group that lets pointers through,
// and containing the point (rotation and scale included).
#pragma once

#include "platform/util/Math.h"

#include <cstdint>
#include <vector>

namespace platform {

class Graphic;
class RectTransform;

Graphic* RaycastInterface(Vector2 screenPoint);

// Whether a screen point is over the interface. The answer is looked up again only when the point,
// the screen's size or the interface (InterfaceRevision.h) changed since the last question: a still
// finger over a still interface costs a comparison, and a panel that appears under it is seen at
// the next poll. The graphics that take pointers are gathered again only when the interface's
// structure or the screen's size changed: a moving finger, or widgets moving under it, cost a test
// of each of those graphics. The plain fields that shape a hit (Graphic::raycastTarget,
// CanvasGroup::blocksRaycasts, Canvas::sortingOrder) count from the next change to the structure,
// and a RectTransform's size, pivot and anchors from the next change the interface reports:
// layouts set them before their widgets are shown.
class InterfaceHitCache {
public:
    bool IsOver(Vector2 screenPoint);

    struct Target {
        Graphic* graphic;
        const RectTransform* rect;
    };

private:
    std::vector<Target> targets_; // in drawing order
    Vector2 point_{0, 0};
    int screenWidth_ = 0, screenHeight_ = 0;
    uint64_t revision_ = 0, structure_ = 0;
    bool over_ = false;
    bool known_ = false;
};

} // namespace platform
