// Turns SDL's pointer events into the engine's input of one frame: touches with phases (began,
// moved, stationary, ended) in drawable pixels with the origin bottom left, or the primary mouse
// button when the device has no touch screen. Lives as long as the window. A press filter may keep
// presses from the game (those on an advertisement over it).
#pragma once

#include "platform/device/Input.h"

#include <functional>
#include <set>
#include <vector>

union SDL_Event;

class WindowInput {
public:
    // Called before a frame's events: ended touches leave, the rest become stationary.
    void BeginFrame(platform::InputState& state);
    // One event; `scaleX/Y` turn window points into drawable pixels, `height` is the drawable's.
    void Handle(const SDL_Event& event, platform::InputState& state, float scaleX, float scaleY, int height);

    // Asked at each finger or left button press with its place (drawable pixels, origin bottom left);
    // a press it takes, and that finger's or button's events until release, never reach the game.
    void SetPressFilter(std::function<bool(platform::Vector2)> takes) { takes_ = std::move(takes); }

private:
    static platform::Touch* Find(platform::InputState& state, int finger);

    std::function<bool(platform::Vector2)> takes_;
    std::set<int> takenFingers_;
    bool mouseTaken_ = false;
};
