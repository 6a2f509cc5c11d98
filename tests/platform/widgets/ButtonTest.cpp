// A tap clicks the topmost button only when pressed and released on it; an uninteractable, shrunk
// or pointer-transparent button lets it through.
#include "platform/widgets/Button.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/WidgetFixture.h"
#include "platform/widgets/events/InputModule.h"

using namespace platform;
using widgets_test::ClickCounter;
using widgets_test::WidgetTest;

namespace {

TEST_F(WidgetTest, ATapClicksTheTopmostButtonOnlyWhenPressedAndReleasedOnIt) {
    GameObject* counterObject = GameObject::Create("Counter");
    auto* counter = counterObject->AddComponent<ClickCounter>();
    // Both widgets share a centre, and the one made later is drawn on top.
    GameObject* under = Widget("Under", {400, 400}, {0, 0}, {0.5f, 0.5f});
    GameObject* over = Widget("Over", {200, 200}, {0, 0}, {0.5f, 0.5f});
    for (GameObject* o : {under, over}) {
        auto* b = o->AddComponent<Button>();
        b->target = counterObject;
        // The two buttons call different methods on the same counter, so clicks tells of the upper
        // button and last of the lower one.
        b->onClick = o == over ? "ClickCounter.Count" : "ClickCounter.CountBy(7)";
        b->Awake();
    }
    // The edge point lies 150 from the centre: outside the upper button, which reaches 100, but
    // inside the lower one, which reaches 200.
    const Vector2 centre{540, 960}, edge{540 + 150, 960};
    Touch(centre, TouchPhase::Began);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(centre));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject({10, 10}));
    Touch(centre, TouchPhase::Ended);
    EXPECT_EQ(counter->clicks, 1) << "the button drawn last is on top";
    Touch(edge, TouchPhase::Began);
    Touch(edge, TouchPhase::Ended);
    EXPECT_EQ(counter->last, 7);

    // Pressed on the upper button and released over the lower one, the tap clicks neither. The
    // second pair ends on the right button but is cancelled, which does not count as a release.
    Touch(centre, TouchPhase::Began);
    Touch(edge, TouchPhase::Ended);
    Touch(centre, TouchPhase::Began);
    Touch(centre, TouchPhase::Canceled);
    EXPECT_EQ(counter->clicks, 1) << "released elsewhere, or cancelled: no click";

    over->GetComponent<Button>()->interactable = false;
    Touch(centre, TouchPhase::Began);
    Touch(centre, TouchPhase::Ended);
    over->GetComponent<Button>()->interactable = true;
    // A zero scale leaves the button no area to hit, although it is active and interactable again.
    over->transform()->SetLocalScale({0, 0, 1});
    Touch(centre, TouchPhase::Began);
    Touch(centre, TouchPhase::Ended);
    EXPECT_EQ(counter->clicks, 1) << "not interactable, then shrunk to nothing";
    EXPECT_EQ(counter->last, 7);

    over->transform()->SetLocalScale({1, 1, 1});
    over->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Input::state().mousePosition = centre;
    // Press and release are set for the same frame, so a click that fits within one frame has to
    // be handled too. This round goes through the mouse, not through touches.
    Input::state().mousePressedThisFrame = Input::state().mouseReleasedThisFrame = true;
    engine.RunFrames(1);
    Input::state().mousePressedThisFrame = Input::state().mouseReleasedThisFrame = false;
    EXPECT_EQ(counter->clicks, 1) << "a group that lets pointers through hands the click to what is below";
    EXPECT_EQ(counter->last, 7);
}

TEST_F(WidgetTest, AMouseReleaseWhileAFingerIsDownEndsTheMousePress) {
    GameObject* counterObject = GameObject::Create("Counter");
    auto* counter = counterObject->AddComponent<ClickCounter>();
    GameObject* left = Widget("Left", {200, 200}, {-300, 0}, {0.5f, 0.5f});
    GameObject* right = Widget("Right", {200, 200}, {300, 0}, {0.5f, 0.5f});
    for (GameObject* o : {left, right}) {
        auto* b = o->AddComponent<Button>();
        b->target = counterObject;
        b->onClick = o == left ? "ClickCounter.Count" : "ClickCounter.CountBy(7)";
        b->Awake();
    }
    // Writes the mouse state without running a frame, so it takes effect together with the next
    // touch or RunFrames call.
    auto mouse = [&](Vector2 at, bool pressed, bool held, bool released) {
        InputState& in = Input::state();
        in.mousePosition = at;
        in.mousePressedThisFrame = pressed;
        in.mouseHeld = held;
        in.mouseReleasedThisFrame = released;
    };
    // The canvas centre is at x 540, so the buttons, offset by 300 either way, sit at 240 and 840.
    // The third point lies on neither.
    const Vector2 onLeft{240, 960}, onRight{840, 960}, elsewhere{540, 200};
    mouse(onLeft, true, true, false);
    engine.RunFrames(1);
    EXPECT_TRUE(left->GetComponent<Button>()->pressed());
    mouse(onLeft, false, true, false);
    // The finger lands away from both buttons while the mouse is still held, and the mouse is let
    // go in a later frame with the finger still down.
    Touch(elsewhere, TouchPhase::Began);
    mouse(onLeft, false, false, true);
    Touch(elsewhere, TouchPhase::Stationary);
    EXPECT_FALSE(left->GetComponent<Button>()->pressed()) << "released while a finger was down";
    // The release was on the left button, where the press began, so it also counts as its click.
    EXPECT_EQ(counter->clicks, 1);
    mouse(onRight, true, true, false);
    // Even the frame in which the finger lifts counts as having a finger down, so the mouse press
    // reported in it is ignored.
    Touch(elsewhere, TouchPhase::Ended);
    EXPECT_FALSE(right->GetComponent<Button>()->pressed()) << "no mouse press starts under a finger";

    // The same press given again with no finger present does start, which shows that the earlier
    // touch left nothing behind to block the mouse.
    mouse(onRight, true, true, false);
    engine.RunFrames(1);
    mouse(onRight, false, false, true);
    engine.RunFrames(1);
    mouse(onRight, false, false, false);
    EXPECT_EQ(counter->last, 7) << "a later press and release clicks what it was on";
}

} // namespace
