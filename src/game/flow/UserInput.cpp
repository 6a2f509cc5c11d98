/*
 * Turns touch or mouse input into start, move, stationary and end callbacks carrying a screen
 * position. UserControl has to be called every frame, because the mouse path compares the pointer
 * with its place in the previous call. Touch takes precedence, and only the first touch is read.
 * With isMaskUI set, presses over the interface are held back.
 */
#include "flow/UserInput.h"

#include "platform/device/Input.h"

using namespace platform;

// Leaves controlStationary empty; Call skips empty callbacks, so resting input is then ignored.
UserInput::UserInput(Callback start, Callback move, Callback end)
    : controlStart(std::move(start)), controlMove(std::move(move)), controlEnd(std::move(end)) {}

UserInput::UserInput(Callback start, Callback move, Callback stationary, Callback end)
    : controlStart(std::move(start)), controlMove(std::move(move)), controlStationary(std::move(stationary)),
      controlEnd(std::move(end)) {}

void UserInput::Call(const Callback& callback, Vector2 pos) {
    if (callback) callback(pos);
}

void UserInput::UserControl(bool isMaskUI) {
    if (Input::touchCount() > 0)
        TouchControl(isMaskUI);
    else
        MouseControl(isMaskUI);
}

void UserInput::TouchControl(bool isMaskUI) {
    const Touch touch = Input::GetTouch(0);
    if (isMaskUI && EventSystem::IsPointerOverGameObject(touch.position)) return;
    switch (touch.phase) {
    case TouchPhase::Began:
        Call(controlStart, touch.position);
        break;
    case TouchPhase::Moved:
        Call(controlMove, touch.position);
        break;
    case TouchPhase::Stationary:
        Call(controlStationary, touch.position);
        break;
    case TouchPhase::Ended:
        Call(controlEnd, touch.position);
        break;
    // A cancelled touch reports no end, so callers can't count on one for every start.
    case TouchPhase::Canceled:
        break;
    }
}

void UserInput::MouseControl(bool isMaskUI) {
    const Vector3 p = Input::mousePosition();
    const Vector2 p2{p.x, p.y};
    const bool overInterface = EventSystem::IsPointerOverGameObject();
    if (Input::GetMouseButton(0)) {
        if (!overInterface || !isMaskUI) {
            // The first frame of a press reports the start and then also a stationary or move
            // call, at the same position.
            if (!moving) {
                moving = true;
                Call(controlStart, p2);
            }
            if (Distance(prevPos, p) < threshold)
                Call(controlStationary, p2);
            else
                Call(controlMove, p2);
        }
    } else if (Input::GetMouseButtonUp(0) && !overInterface) {
        // A release over the interface reports no end, whatever isMaskUI says.
        moving = false;
        Call(controlEnd, p2);
    }
    // Updated last and also while no button is held, so the distance above is the movement since
    // the previous call, not since the press began.
    prevPos = p;
}
