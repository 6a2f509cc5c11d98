// Alpha, interactivity and pointer blocking for a widget and everything below it. Nested groups
// multiply their alphas; any group that is not interactable (or does not block) speaks for its subtree.
#pragma once

#include "platform/object/Component.h"

namespace platform {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1; // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;

    // Products over the object and its ancestors.
    static float AlphaAt(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

} // namespace platform
