#include "platform/widgets/events/InputModule.h"

#include "platform/device/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/events/Raycast.h"

namespace platform {

namespace {
// The control that takes a press on a graphic: the first button or slider at or above it.
GameObject* ControlAt(Vector2 position) {
    Graphic* hit = RaycastInterface(position);
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        GameObject* object = t->gameObject();
        if (const Button* b = object->GetComponent<Button>(); b && b->enabled()) return object;
        if (const Slider* s = object->GetComponent<Slider>(); s && s->enabled()) return object;
    }
    return nullptr;
}
} // namespace

void InputModule::OnEnable() {
    Input::state().pointerOverInterface = [this](Vector2 p) { return pointerOver_.IsOver(p); };
}

void InputModule::OnDisable() {
    Input::state().pointerOverInterface = nullptr;
    for (const PointerDown& press : pressed_)
        if (press.control)
            if (Button* b = press.control->GetComponent<Button>()) b->SetPressed(false);
    pressed_.clear();
}

void InputModule::Update() {
    const InputState& input = Input::state();
    for (const Touch& touch : input.touches) {
        switch (touch.phase) {
        case TouchPhase::Began:
            Press(touch.fingerId, touch.position);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Drag(touch.fingerId, touch.position);
            break;
        case TouchPhase::Ended:
            Release(touch.fingerId, touch.position, true);
            break;
        case TouchPhase::Canceled:
            Release(touch.fingerId, touch.position, false);
            break;
        }
    }
    // A touch may come with a mouse press made up from it, so no mouse press starts while a finger
    // is down; a press already held still drags and ends with its release, or it would block every
    // later press.
    if (input.mousePressedThisFrame && input.touches.empty())
        Press(kMouse, input.mousePosition);
    else if (input.mouseHeld)
        Drag(kMouse, input.mousePosition);
    if (input.mouseReleasedThisFrame) Release(kMouse, input.mousePosition, true);
}

InputModule::PointerDown* InputModule::Find(int pointer) {
    for (PointerDown& press : pressed_)
        if (press.pointer == pointer) return &press;
    return nullptr;
}

void InputModule::Press(int pointer, Vector2 position) {
    if (Find(pointer)) return; // a touch held in "began" over several frames presses once
    GameObject* control = ControlAt(position);
    pressed_.push_back({pointer, control});
    if (!control) return;
    if (Button* b = control->GetComponent<Button>()) b->SetPressed(b->IsInteractable());
    if (Slider* s = control->GetComponent<Slider>()) s->DragTo(position);
}

void InputModule::Drag(int pointer, Vector2 position) {
    const PointerDown* press = Find(pointer);
    if (!press || !press->control) return;
    if (Slider* s = press->control->GetComponent<Slider>()) s->DragTo(position);
}

void InputModule::Release(int pointer, Vector2 position, bool click) {
    PointerDown* press = Find(pointer);
    if (!press) return;
    const Ref<GameObject> control = press->control;
    pressed_.erase(pressed_.begin() + (press - pressed_.data()));
    if (!control) return;
    Button* button = control->GetComponent<Button>();
    if (!button) return;
    button->SetPressed(false);
    if (click && ControlAt(position) == control.get()) button->Click();
}

} // namespace platform
