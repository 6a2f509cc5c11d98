#include "platform/widgets/events/Raycast.h"

#include "platform/device/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/InterfaceRevision.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"

#include <vector>

namespace platform {

namespace {
// Drawing order is parents first, then children in order, so the last hit in this walk is on top.
void Walk(const GameObject& object, Vector2 point, Graphic*& hit) {
    if (!object.activeInHierarchy()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group && group->enabled() && !group->blocksRaycasts)
        return;
    if (Graphic* g = object.GetComponent<Graphic>(); g && g->enabled() && g->raycastTarget)
        if (const RectTransform* rect = object.GetComponent<RectTransform>();
            rect && rect->ContainsWorldPoint(point))
            hit = g;
    for (const auto& child : object.children())
        Walk(*child, point, hit);
}
} // namespace

Graphic* RaycastInterface(Vector2 screenPoint) {
    thread_local std::vector<Canvas*> canvases;
    Canvas::Active(canvases);
    Graphic* hit = nullptr;
    for (Canvas* canvas : canvases) {
        canvas->Refresh();
        Walk(*canvas->gameObject(), screenPoint, hit);
    }
    return hit;
}

bool InterfaceHitCache::IsOver(Vector2 screenPoint) {
    const int width = Screen::width(), height = Screen::height();
    if (known_ && screenPoint == point_ && width == screenWidth_ && height == screenHeight_ &&
        InterfaceRevision::Current() == revision_)
        return over_;
    over_ = RaycastInterface(screenPoint) != nullptr;
    // Read after the look-up: laying a canvas out for a new screen size moves its nodes.
    revision_ = InterfaceRevision::Current();
    point_ = screenPoint;
    screenWidth_ = width;
    screenHeight_ = height;
    known_ = true;
    return over_;
}

} // namespace platform
