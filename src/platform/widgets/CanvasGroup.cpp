/*
 * Works out what canvas groups do to an object by walking from the object itself up to the root
 * and skipping disabled groups: alphas multiply and flags are and-ed, so an object under no group
 * gets 1 or true.
 */
#include "platform/widgets/CanvasGroup.h"

#include "platform/object/GameObject.h"
#include "platform/util/Math.h"
#include "platform/widgets/Graphic.h"

namespace platform {

namespace {
template <class F> void ForGroupsAbove(const GameObject& object, F f) {
    for (const Transform* t = object.transform(); t; t = t->parent())
        if (const CanvasGroup* group = t->gameObject()->GetComponent<CanvasGroup>();
            group && group->enabled())
            f(*group);
}
} // namespace

float CanvasGroup::AlphaAt(const GameObject& object) {
    float a = 1;
    ForGroupsAbove(object, [&](const CanvasGroup& g) { a *= Clamp01(g.alpha); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    bool yes = true;
    ForGroupsAbove(object, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
    return yes;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool yes = true;
    ForGroupsAbove(object, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
    return yes;
}

// Only alpha is clamped, not the colour channels. Colour alpha 0.8, tint alpha 0.5 and one group
// at 0.5 give 0.2.
Color Graphic::DrawnColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
            Clamp01(color.a) * Clamp01(tint.a) * CanvasGroup::AlphaAt(*gameObject())};
}

} // namespace platform
