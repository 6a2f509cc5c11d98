// A control that runs a named operation when tapped or clicked: press on it and release on it. The
// binding is "Component.Operation" (or "Component.Operation(value)") on the `target` object, or on
// the button's own object when no target is set. While pressed, or while not interactable, the
// target graphic is tinted; a tap on a button that is not interactable (or disabled, or under a
// group that is not interactable) does nothing.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/events/Operation.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Button : public Component {
public:
    bool interactable = true;
    Ref<GameObject> target;
    std::string onClick;
    Ref<Graphic> targetGraphic; // the object's own Image or Text when none is set
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Objects hidden after the bound operation has run (a start control that goes away once pressed).
    std::vector<Ref<GameObject>> hideOnClick;
    // Code may listen as well (after the bound operation).
    std::function<void()> onClickListener;

    void Awake() override;
    void LateUpdate() override;

    // Whether a tap would act now.
    bool IsInteractable() const;
    // A completed tap: runs the binding when the button is interactable.
    void Click();
    void SetPressed(bool pressed) { pressed_ = pressed; }
    bool pressed() const { return pressed_; }

private:
    OperationCall call_;
    bool bound_ = false;
    bool pressed_ = false;
};

} // namespace platform
