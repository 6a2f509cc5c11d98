/*
 * Parses the onClick text once in Awake and runs it on each accepted Click, while LateUpdate tints
 * the graphic to match the current state. When parsing fails, the error is logged and Click skips
 * the operation but still hides objects and calls the listener.
 */
#include "platform/widgets/Button.h"

#include "platform/util/Log.h"
#include "platform/widgets/CanvasGroup.h"

namespace platform {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    if (onClick.empty()) return;
    std::string error;
    bound_ = ParseOperation(onClick, call_, error);
    if (!bound_) Log::Error("Button '" + HierarchyPath(*gameObject()) + "': " + error);
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject());
}

void Button::LateUpdate() {
    if (!targetGraphic) return;
    // Disabled wins over pressed.
    targetGraphic->tint = !IsInteractable() ? disabledColor : pressed_ ? pressedColor : Color{1, 1, 1, 1};
}

void Button::Click() {
    if (!IsInteractable()) return;
    if (bound_) {
        // Without a target the operation runs on the button's own object.
        GameObject* receiver = target ? target.get() : gameObject();
        std::string error;
        if (!CallOperation(*receiver, call_, error))
            Log::Error("Button '" + HierarchyPath(*gameObject()) + "' (" + onClick + "): " + error);
    }
    for (const Ref<GameObject>& object : hideOnClick)
        if (object) object->SetActive(false);
    if (onClickListener) onClickListener();
}

} // namespace platform
