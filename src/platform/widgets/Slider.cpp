/*
 * Keeps a value within its range, shows it by moving anchors and runs a bound operation when it
 * changes. A drag becomes a fraction of the width, then a value passed to SetValue, which updates
 * the visuals before calling the operation. The binding is parsed once in Awake, while the
 * receiver is looked up at each call.
 */
#include "platform/widgets/Slider.h"

#include "platform/util/Log.h"
#include "platform/widgets/CanvasGroup.h"

namespace platform {

void Slider::Awake() {
    if (!onValueChanged.empty()) {
        std::string error;
        bound_ = ParseOperation(onValueChanged, call_, error);
        if (!bound_) Log::Error("Slider '" + HierarchyPath(*gameObject()) + "': " + error);
    }
    // Brings the initial value into range and places the visuals without running the operation.
    SetValueWithoutNotify(value);
}

float Slider::normalizedValue() const {
    return maxValue > minValue ? Clamp01((value - minValue) / (maxValue - minValue)) : 0;
}

void Slider::SetValueWithoutNotify(float v) {
    value = maxValue > minValue ? Clamp(v, minValue, maxValue) : minValue;
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // The comparison follows clamping, so pushing past the end when already there does not notify.
    if (value == before || !bound_) return;
    GameObject* receiver = target ? target.get() : gameObject();
    std::string error;
    if (!CallOperation(*receiver, call_, error))
        Log::Error("Slider '" + HierarchyPath(*gameObject()) + "' (" + onValueChanged + "): " + error);
}

void Slider::DragTo(Vector2 screenPoint) {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (!rect || !IsInteractable()) return;
    const Vector3 local = transform()->InverseTransformPoint({screenPoint, 0});
    const Rect r = rect->rect();
    // With r.x at -100 and width 200, a local x of 50 gives 0.75.
    const float t = r.width > 0 ? Clamp01((local.x - r.x) / r.width) : 0;
    SetValue(minValue + (maxValue - minValue) * t);
}

bool Slider::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(*gameObject());
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (fillRect) {
        // Only the right anchor moves, so the fill stretches; the handle below moves both anchors
        // and keeps its width.
        fillRect->anchorMax.x = t;
        fillRect->ApplyLayout();
    }
    if (handleRect) {
        handleRect->anchorMin.x = handleRect->anchorMax.x = t;
        handleRect->ApplyLayout();
    }
}

} // namespace platform
