// Turns this frame's touch (or, with no touch, the primary mouse button) into the four steering
// callbacks. Owned by the game manager, which polls it each frame of a level.
#pragma once

#include "platform/util/Math.h"

#include <functional>

class UserInput {
public:
    using Callback = std::function<void(platform::Vector2)>;

    UserInput(Callback start, Callback move, Callback end);
    UserInput(Callback start, Callback move, Callback stationary, Callback end);

    // One poll; with isMaskUI, touches and presses over interface elements are ignored.
    void UserControl(bool isMaskUI);

    bool moving = false;
    platform::Vector3 prevPos{0, 0, 0};
    float threshold = 1; // pixels: less movement than this since the last poll is stationary
    Callback controlStart, controlMove, controlStationary, controlEnd;

private:
    void TouchControl(bool isMaskUI);
    void MouseControl(bool isMaskUI);
    static void Call(const Callback& callback, platform::Vector2 pos);
};
