// A horizontal slider: a value between minValue and maxValue set by pressing or dragging along its
// rectangle. The fill rectangle's right anchor and the handle's anchors follow the value. A change
// runs the bound operation ("Component.Operation" on `target`, as Button binds).
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/events/Operation.h"

#include <string>

namespace platform {

class Slider : public Component {
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Ref<GameObject> target;
    std::string onValueChanged;

    void Awake() override;

    void SetValue(float v); // runs the binding when the value changes
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    // The value under a screen point along the slider's rectangle.
    void DragTo(Vector2 screenPoint);
    bool IsInteractable() const;

private:
    void UpdateVisuals();

    OperationCall call_;
    bool bound_ = false;
};

} // namespace platform
