// Touches and the mouse turned into the steering callbacks.
#include "flow/UserInput.h"
#include "platform/device/Input.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Input state is written by hand, polled once through UserControl(), and the callbacks it triggers
// are noted as text such as "move(140,100)". Comparing the whole list checks the order and number
// of calls as well as their positions. Touch() and Mouse() only set the state; nothing is noted
// until Frame() polls it.
class UserInputTest : public testing_support::EngineTest {
protected:
    UserInputTest()
        : input([this](Vector2 p) { Note("start", p); }, [this](Vector2 p) { Note("move", p); },
                [this](Vector2 p) { Note("still", p); }, [this](Vector2 p) { Note("end", p); }) {}

    void Note(const char* what, Vector2 p) {
        // The coordinates are cut to whole numbers to keep the expected strings simple.
        calls.push_back(std::string(what) + "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) +
                        ")");
    }
    // One frame: the given input state, one poll, then the frame ends.
    void Frame(bool isMaskUI = false) {
        // The poll comes before the engine's frame, so it sees the state just as the test set it.
        input.UserControl(isMaskUI);
        engine.RunFrames(1);
    }
    void Touch(TouchPhase phase, Vector2 at) {
        Input::state().touches = {platform::Touch{0, at, {0, 0}, phase}};
    }
    void Mouse(bool held, bool pressed, bool released, Vector2 at) {
        InputState& s = Input::state();
        // A touch left over from earlier would mix with the mouse, so the list is emptied.
        s.touches.clear();
        s.mouseHeld = held;
        s.mousePressedThisFrame = pressed;
        s.mouseReleasedThisFrame = released;
        s.mousePosition = at;
    }

    UserInput input;
    std::vector<std::string> calls;
};

TEST_F(UserInputTest, TouchPhasesMapToCallbacksAndCancelCallsNothing) {
    const std::pair<TouchPhase, const char*> cases[] = {{TouchPhase::Began, "start(10,20)"},
                                                        {TouchPhase::Moved, "move(10,20)"},
                                                        {TouchPhase::Stationary, "still(10,20)"},
                                                        {TouchPhase::Ended, "end(10,20)"}};
    for (auto [phase, expected] : cases) {
        calls.clear();
        Touch(phase, {10, 20});
        Frame();
        EXPECT_EQ(calls, std::vector<std::string>{expected});
    }
    calls.clear();
    Touch(TouchPhase::Canceled, {10, 20});
    Frame();
    EXPECT_TRUE(calls.empty());
}

TEST_F(UserInputTest, TouchesOverTheInterfaceAreIgnoredOnlyWhenMasked) {
    Input::state().pointerOverInterface = [](Vector2 p) { return p.y > 1800; };
    Touch(TouchPhase::Began, {10, 1900});
    Frame(true);
    EXPECT_TRUE(calls.empty());
    // The same touch is polled again without the mask, and now it starts a drag.
    Frame(false);
    EXPECT_EQ(calls, std::vector<std::string>{"start(10,1900)"});
}

TEST_F(UserInputTest, MousePressHoldDragAndRelease) {
    // This frame calls nothing. It lets the poll learn the pointer's position, so that the press
    // at the same place does not count as a movement.
    Mouse(false, false, false, {100, 100}); // the pointer arrives
    Frame();
    // The button is both pressed and held in this frame, so one poll yields two calls, "start" and
    // then "still".
    Mouse(true, true, false, {100, 100});
    Frame();
    Mouse(true, false, false, {140, 100});
    Frame();
    Mouse(false, false, true, {140, 100});
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"start(100,100)", "still(100,100)", "move(140,100)",
                                               "end(140,100)"}));
    EXPECT_FALSE(input.moving);
}

TEST_F(UserInputTest, AReleaseOverTheInterfaceReportsNoEnd) {
    Input::state().pointerOverInterface = [](Vector2 p) { return p.y > 1800; };
    Mouse(true, true, false, {0, 0});
    Frame(true);
    Mouse(false, false, true, {10, 1900});
    // The mask is off here, yet the release at y 1900 still calls no "end": a mouse release is
    // tested against the interface whatever the argument.
    Frame(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"start(0,0)", "still(0,0)"}));
    // With no end reported, the drag stays open, unlike after the release in the test above.
    EXPECT_TRUE(input.moving);
}

} // namespace
