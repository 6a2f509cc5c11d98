// Touches and the primary mouse button as game code reads them. The front end (or a scenario, or a
// test) writes this frame's state before Engine::Step; "pressed/released this frame" flags clear
// when the frame ends.
#pragma once

#include "platform/util/Math.h"

#include <functional>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0}; // pixels, origin bottom left
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

struct InputState {
    std::vector<Touch> touches;
    Vector2 mousePosition{0, 0};
    bool mouseHeld = false;
    bool mousePressedThisFrame = false;
    bool mouseReleasedThisFrame = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Answers "is this screen point over an interface element"; none means never.
    std::function<bool(Vector2)> pointerOverInterface;
};

class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index); // a default touch for an index out of range
    static Vector3 mousePosition();   // z = 0
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // The current engine's input, for front ends and tests to write.
    static InputState& state();
};

class Screen {
public:
    static int width();
    static int height();
};

namespace EventSystem {
// True when the pointer (mouse, or the given touch position) is over an interface element.
bool IsPointerOverGameObject();
bool IsPointerOverGameObject(Vector2 position);
} // namespace EventSystem

} // namespace platform
