#include "platform/widgets/events/Raycast.h"

#include "platform/device/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/InterfaceRevision.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

namespace {
using Target = InterfaceHitCache::Target;

// Drawing order is parents first, then children in order, so a later target is on top.
void Walk(const GameObject& object, std::vector<Target>& targets) {
    if (!object.activeInHierarchy()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group && group->enabled() && !group->blocksRaycasts)
        return;
    if (Graphic* g = object.GetComponent<Graphic>(); g && g->enabled() && g->raycastTarget)
        if (const RectTransform* rect = object.GetComponent<RectTransform>()) targets.push_back({g, rect});
    for (const auto& child : object.children())
        Walk(*child, targets);
}

// Into a buffer the caller keeps: gathering allocates nothing once it has grown.
void GatherTargets(std::vector<Target>& targets) {
    thread_local std::vector<Canvas*> canvases;
    Canvas::Active(canvases);
    targets.clear();
    for (Canvas* canvas : canvases) {
        canvas->Refresh();
        Walk(*canvas->gameObject(), targets);
    }
}

Graphic* TopmostAt(const std::vector<Target>& targets, Vector2 point) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->rect->ContainsWorldPoint(point)) return it->graphic;
    return nullptr;
}
} // namespace

Graphic* RaycastInterface(Vector2 screenPoint) {
    thread_local std::vector<Target> targets;
    GatherTargets(targets);
    return TopmostAt(targets, screenPoint);
}

bool InterfaceHitCache::IsOver(Vector2 screenPoint) {
    const int width = Screen::width(), height = Screen::height();
    const bool sameScreen = known_ && width == screenWidth_ && height == screenHeight_;
    if (sameScreen && screenPoint == point_ && InterfaceRevision::Current() == revision_) return over_;
    if (!sameScreen || InterfaceRevision::Structure() != structure_) {
        GatherTargets(targets_);
        structure_ = InterfaceRevision::Structure();
    }
    over_ = TopmostAt(targets_, screenPoint) != nullptr;
    // Read after the look-up: laying a canvas out for a new screen size moves its nodes.
    revision_ = InterfaceRevision::Current();
    point_ = screenPoint;
    screenWidth_ = width;
    screenHeight_ = height;
    known_ = true;
    return over_;
}

} // namespace platform
