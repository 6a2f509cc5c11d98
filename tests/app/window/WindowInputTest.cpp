// The window's pointer events as the game reads them: touch phases over frames, positions in
// drawable pixels with the origin bottom left, and the mouse clicks a touch screen makes up ignored.
#include "app/window/WindowInput.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class WindowInputTest : public ::testing::Test {
protected:
    WindowInputTest() {
        state.screenWidth = 1080;
        state.screenHeight = 1920;
    }
    // One frame: its events, as the window hands them over (window points are half the pixels).
    void Frame(std::initializer_list<SDL_Event> events) {
        input.BeginFrame(state);
        for (const SDL_Event& e : events)
            input.Handle(e, state, 2, 2, 1920);
    }
    WindowInput input;
    InputState state;
};

TEST_F(WindowInputTest, TouchPhasesFollowTheFingerOverFrames) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.75f)});
    ASSERT_EQ(state.touches.size(), 1u);
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(state.touches[0].fingerId, 7);
    EXPECT_FLOAT_EQ(state.touches[0].position.x, 540);
    EXPECT_FLOAT_EQ(state.touches[0].position.y, 480) << "origin bottom left";

    Frame({});
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Stationary);

    Frame({Finger(SDL_FINGERMOTION, 7, 0.6f, 0.75f), Finger(SDL_FINGERMOTION, 7, 0.7f, 0.75f)});
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(state.touches[0].deltaPosition.x, 216, 1e-3f) << "both moves of the frame";

    Frame({Finger(SDL_FINGERUP, 7, 0.7f, 0.75f), Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f)});
    ASSERT_EQ(state.touches.size(), 1u) << "a finger never put down is ignored";
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Ended);

    Frame({});
    EXPECT_TRUE(state.touches.empty());
}

TEST_F(WindowInputTest, MouseInPixelsAndMadeUpClicksIgnored) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 900)});
    EXPECT_TRUE(state.mouseHeld);
    EXPECT_TRUE(state.mousePressedThisFrame);
    EXPECT_FLOAT_EQ(state.mousePosition.x, 200);
    EXPECT_FLOAT_EQ(state.mousePosition.y, 120);

    state.mousePressedThisFrame = false; // the engine clears it at the end of the frame
    Frame({Mouse(SDL_MOUSEBUTTONUP, 100, 900, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(state.mouseHeld) << "a touch screen's made-up release is not the mouse's";
    Frame({Mouse(SDL_MOUSEBUTTONUP, 100, 900)});
    EXPECT_FALSE(state.mouseHeld);
    EXPECT_TRUE(state.mouseReleasedThisFrame);
}

// Presses on an advertisement over the game: the filter takes them, with everything the same finger
// or button does until it is lifted; other presses still reach the game.
TEST_F(WindowInputTest, PressesTheFilterTakesNeverReachTheGame) {
    std::vector<Vector2> asked;
    input.SetPressFilter([&](Vector2 at) {
        asked.push_back(at);
        return at.y > 1500; // the top of the screen
    });
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.1f), Finger(SDL_FINGERDOWN, 2, 0.5f, 0.9f)});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_FLOAT_EQ(asked[0].y, 1728) << "asked in drawable pixels, origin bottom left";
    ASSERT_EQ(state.touches.size(), 1u);
    EXPECT_EQ(state.touches[0].fingerId, 2);
    Frame({Finger(SDL_FINGERMOTION, 1, 0.5f, 0.9f), Finger(SDL_FINGERUP, 1, 0.5f, 0.9f)});
    ASSERT_EQ(state.touches.size(), 1u) << "the taken finger's move and release stay out";
    EXPECT_EQ(state.touches[0].fingerId, 2);
    // Once lifted, the same finger is asked again.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.9f)});
    EXPECT_EQ(state.touches.size(), 2u);

    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 50)});
    EXPECT_FALSE(state.mouseHeld);
    EXPECT_FALSE(state.mousePressedThisFrame);
    Frame({Mouse(SDL_MOUSEBUTTONUP, 100, 800)});
    EXPECT_FALSE(state.mouseReleasedThisFrame) << "the taken click's release stays out too";
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 800)});
    EXPECT_TRUE(state.mouseHeld);
}

} // namespace
