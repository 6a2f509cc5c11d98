// Turns SDL's pointer events into the engine's input of one frame: touches with phases (began,
// moved, stationary, ended) in drawable pixels with the origin bottom left, or the primary mouse
// button when the device has no touch screen. Lives as long as the window.
#pragma once

#include "platform/Input.h"

#include <vector>

union SDL_Event;

class WindowInput {
public:
    // Called before a frame's events: ended touches leave, the rest become stationary.
    void BeginFrame(platform::InputState& state);
    // One event; `scaleX/Y` turn window points into drawable pixels, `height` is the drawable's.
    void Handle(const SDL_Event& event, platform::InputState& state, float scaleX, float scaleY, int height);

private:
    static platform::Touch* Find(platform::InputState& state, int finger);
};
