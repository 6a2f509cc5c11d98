/*
 * Answers touch, mouse, screen-size and pointer queries from the current engine's shared
 * InputState, looked up at call time, so nothing is cached here.
 */
#include "platform/device/Input.h"

#include "platform/frame/Engine.h"

namespace platform {

InputState& Input::state() {
    return Engine::Current().input();
}

int Input::touchCount() {
    return static_cast<int>(state().touches.size());
}

// Returns a copy. With two touches, index 2 or -1 gives a default touch whose phase is Began, like
// a real new one, so check touchCount() first.
Touch Input::GetTouch(int index) {
    const auto& touches = state().touches;
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[index] : Touch{};
}

Vector3 Input::mousePosition() {
    return {state().mousePosition, 0};
}

// Only the primary button exists on the devices we run on.
bool Input::GetMouseButton(int button) {
    return button == 0 && state().mouseHeld;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && state().mousePressedThisFrame;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && state().mouseReleasedThisFrame;
}

int Screen::width() {
    return Input::state().screenWidth;
}
int Screen::height() {
    return Input::state().screenHeight;
}

namespace EventSystem {
bool IsPointerOverGameObject() {
    return IsPointerOverGameObject(Input::state().mousePosition);
}
bool IsPointerOverGameObject(Vector2 position) {
    // Test before calling: invoking an empty std::function throws std::bad_function_call.
    const auto& over = Input::state().pointerOverInterface;
    return over && over(position);
}
} // namespace EventSystem

} // namespace platform
