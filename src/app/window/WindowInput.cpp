/*
 * Keeps the engine's touch list and mouse state in step with SDL events. BeginFrame must run
 * before a frame's events: it retires finished touches and resets phases and movement, and Handle
 * then applies the events one by one. Presses claimed by the filter are remembered by finger, or
 * by a flag for the mouse, until release.
 */
#include "app/window/WindowInput.h"

#include <SDL2/SDL.h>
#include <algorithm>

using namespace platform;

// Ended touches are removed here, not on release, so the game has a frame in which to see the
// Ended phase.
void WindowInput::BeginFrame(InputState& state) {
    std::erase_if(state.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : state.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
}

Touch* WindowInput::Find(InputState& state, int finger) {
    auto it = std::find_if(state.touches.begin(), state.touches.end(),
                           [finger](const Touch& t) { return t.fingerId == finger; });
    return it == state.touches.end() ? nullptr : &*it;
}

void WindowInput::Handle(const SDL_Event& event, InputState& state, float scaleX, float scaleY, int height) {
    const auto width = static_cast<float>(state.screenWidth);
    switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger positions come normalised, top left origin.
        const Vector2 at(event.tfinger.x * width, (1 - event.tfinger.y) * static_cast<float>(height));
        const int finger = static_cast<int>(event.tfinger.fingerId);
        // The filter is asked only at the press, so a finger that slides onto or off an
        // advertisement keeps its first owner.
        if (event.type == SDL_FINGERDOWN && takes_ && takes_(at)) takenFingers_.insert(finger);
        if (takenFingers_.contains(finger)) {
            if (event.type == SDL_FINGERUP) takenFingers_.erase(finger);
            return;
        }
        Touch* touch = Find(state, finger);
        if (event.type == SDL_FINGERDOWN) {
            if (!touch) state.touches.push_back({finger, at, {0, 0}, TouchPhase::Began});
            return;
        }
        if (!touch) return;
        // Several motions in one frame add up: moves of 3 and 4 pixels give 7.
        touch->deltaPosition += at - touch->position;
        touch->position = at;
        // Movement does not overwrite Began, so a press that also moves in its first frame is
        // still seen as new.
        if (event.type == SDL_FINGERUP)
            touch->phase = TouchPhase::Ended;
        else if (touch->phase != TouchPhase::Began)
            touch->phase = TouchPhase::Moved;
        return;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        // Window points count from the top, the engine's pixels from the bottom: at scale 2 and
        // height 1920, y 100 becomes 1720.
        state.mousePosition = {static_cast<float>(event.motion.x) * scaleX,
                               static_cast<float>(height) - static_cast<float>(event.motion.y) * scaleY};
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touch screens also send made-up mouse clicks; the touches already count.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        const Vector2 at(static_cast<float>(event.button.x) * scaleX,
                         static_cast<float>(height) - static_cast<float>(event.button.y) * scaleY);
        if (event.type == SDL_MOUSEBUTTONDOWN && takes_ && takes_(at)) mouseTaken_ = true;
        if (mouseTaken_) {
            if (event.type == SDL_MOUSEBUTTONUP) mouseTaken_ = false;
            return;
        }
        state.mousePosition = at;
        state.mouseHeld = event.type == SDL_MOUSEBUTTONDOWN;
        // A click shorter than a frame sets both flags, and BeginFrame clears neither.
        if (state.mouseHeld)
            state.mousePressedThisFrame = true;
        else
            state.mouseReleasedThisFrame = true;
        return;
    }
    default:
        return;
    }
}
