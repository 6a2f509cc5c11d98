/*
 * Turns anchors, pivot and size into a local position, and answers where the rectangle lies in the
 * world. Sizes are computed on demand by recursing through parent rectangles up to a canvas or an
 * object whose parent has none. Positions live in the Transform; only the anchor offset of the
 * last layout is remembered, so ApplyLayout must run again after the anchors, pivot or parent size
 * change.
 */
#include "platform/widgets/RectTransform.h"

#include "platform/object/GameObject.h"
#include "platform/widgets/Canvas.h"

#include <cmath>

namespace platform {

void RectTransform::Awake() {
    transform()->MarkInterfaceNode();
    if (!laidOut_) ApplyLayout();
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::size() const {
    if (const Canvas* canvas = gameObject()->GetComponent<Canvas>()) return canvas->size();
    const RectTransform* parent = parentRect();
    if (!parent) return sizeDelta;
    // With a parent 1080 wide, anchors 0 to 1 and a sizeDelta of -40 give 1040; equal anchors give
    // sizeDelta alone.
    return parent->size() * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorOffset() const {
    const RectTransform* parent = parentRect();
    if (!parent || gameObject()->GetComponent<Canvas>()) return {0, 0};
    const Rect outer = parent->rect();
    const Vector2 origin{outer.x, outer.y}, span{outer.width, outer.height};
    const Vector2 low = origin + span * anchorMin, high = origin + span * anchorMax;
    // In a centred 1080x1920 parent, both anchors at (0.5, 1) give (0, 960), the middle of the top
    // edge.
    return low + (high - low) * pivot;
}

Vector2 RectTransform::GetAnchoredPosition() const {
    const Vector3 p = transform()->localPosition();
    return Vector2(p.x, p.y) - anchorOffset_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({anchorOffset_ + position, p.z});
}

void RectTransform::ApplyLayout() {
    if (gameObject()->GetComponent<Canvas>()) return; // the canvas places itself on the screen
    // The position must be read before anchorOffset_ is replaced: it is the local position minus
    // the old offset, so moves made since the last layout carry over to the new one.
    const Vector2 anchored = laidOut_ ? GetAnchoredPosition() : anchoredPosition;
    anchorOffset_ = AnchorOffset();
    laidOut_ = true;
    SetAnchoredPosition(anchored);
}

// DrawList relies on this order: corner 1 minus corner 0 is the bottom edge, corner 3 minus corner
// 0 the left one.
std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const Rect r = rect();
    const Transform& t = *transform();
    auto corner = [&](float x, float y) {
        const Vector3 w = t.TransformPoint({x, y, 0});
        return Vector2(w.x, w.y);
    };
    return {corner(r.x, r.y), corner(r.x + r.width, r.y), corner(r.x + r.width, r.y + r.height),
            corner(r.x, r.y + r.height)};
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    const Vector3 scale = transform()->lossyScale();
    // A widget shrunk to nothing (a button popping in from zero) can be neither seen nor hit.
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return false;
    const Vector3 local = transform()->InverseTransformPoint({point, 0});
    return rect().Contains({local.x, local.y});
}

} // namespace platform
