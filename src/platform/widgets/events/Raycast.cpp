#include "platform/widgets/events/Raycast.h"

#include "platform/object/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"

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
    Graphic* hit = nullptr;
    for (Canvas* canvas : Canvas::Active()) {
        canvas->Refresh();
        Walk(*canvas->gameObject(), screenPoint, hit);
    }
    return hit;
}

} // namespace platform
