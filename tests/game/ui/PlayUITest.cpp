// The start screen and the in-play display on the real play scene, through real taps: balance,
// level and the start control, the join pop-up and the balance label.
#include "game/ui/UIFixture.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Input.h"
#include "platform/object/GameObject.h"
#include "ui/PlayUI.h"

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

// Walks the phases in order: the button takes Prepare to Start, which shows the guide and the
// progress bar, and only a finger on the screen takes Start to Play.
TEST_F(InterfaceTest, StartScreenShowsBalanceAndLevelAndTheStartControlStartsPlay) {
    G::dc().AddMoney(1500);
    G::dc().Save();
    GameManager* manager = LoadLevel(4);
    ASSERT_TRUE(manager);
    EXPECT_FALSE(log.ContainsSubstring("Button '")) << "every binding of the layout parses";
    EXPECT_EQ(TextOf("Canvas/PlayUI/Coin/CoinText"), "1.50K");
    EXPECT_EQ(TextOf("Canvas/PlayUI/Level/LevelText"), "Level 4");
    EXPECT_EQ(manager->gp, GamePhase::Prepare);

    Tap("Canvas/PlayUI/StartButton");
    EXPECT_EQ(manager->gp, GamePhase::Start);
    EXPECT_FALSE(Object("Canvas/PlayUI/StartButton")->activeSelf());
    EXPECT_FALSE(Object("Canvas/PlayUI/Tip")->activeSelf());
    EXPECT_TRUE(Object("Canvas/PlayUI/Progress")->activeSelf());
    EXPECT_TRUE(Object("Canvas/PlayUI/Guide")->activeSelf());

    // The first finger anywhere starts the run and takes the guide and the title away.
    Input::state().touches = {{1, {540, 600}, {0, 0}, TouchPhase::Began}};
    engine.RunFrames(1);
    EXPECT_EQ(manager->gp, GamePhase::Play);
    EXPECT_FALSE(Object("Canvas/PlayUI/Guide")->activeSelf());
    EXPECT_FALSE(Object("Canvas/PlayUI/Title")->activeSelf());
    // The finger stays down as a moving touch for a second, giving the crowd time to advance so
    // that the bar has something to show.
    Input::state().touches = {{1, {540, 600}, {0, 0}, TouchPhase::Moved}};
    Seconds(1);
    Image* fill = Object("Canvas/PlayUI/Progress/Fill")->GetComponent<Image>();
    EXPECT_GT(fill->fillAmount, 0) << "the running crowd moves the bar";
    // The input state is shared, so the held touch is removed before the test ends.
    Input::state().touches.clear();
}

TEST_F(InterfaceTest, JoinPopUpIsNotRestartedWhileShowingAndHidesAfterItsTweens) {
    ASSERT_TRUE(LoadLevel(1));
    PlayUI* display = PlayUI::Current();
    ASSERT_TRUE(display);
    GameObject* join = Object("Canvas/PlayUI/Join");
    display->ShowJoin();
    // Still inside the 0.5 s growth. A restart by the second call would drop the scale to near
    // zero and fail the comparison with the size recorded here.
    Seconds(0.4f);
    const Vector3 grown = join->transform()->localScale();
    display->ShowJoin(); // still showing: not restarted from zero
    engine.RunFrames(1);
    EXPECT_GE(join->transform()->localScale().x, grown.x);
    // About 0.9 s after the first call, past the 0.8 s the tweens take together. Had the second
    // call restarted them, the pop-up would still be showing.
    Seconds(0.5f);
    EXPECT_FALSE(join->activeSelf()) << "0.5 s in, 0.2 s held, 0.1 s out";
    // Once hidden, the pop-up can be shown again.
    display->ShowJoin();
    EXPECT_TRUE(join->activeSelf());
}

TEST_F(InterfaceTest, BalanceLabelPopsOnlyFromTheSecondCoinArrival) {
    ASSERT_TRUE(LoadLevel(1));
    PlayUI* display = PlayUI::Current();
    display->BlowCoinText();
    EXPECT_TRUE(display->coinTextAnim->enabled());
    // Frames are run after each call so that the animation can change state before it is read.
    engine.RunFrames(2);
    EXPECT_EQ(display->coinTextAnim->currentState(), "Idle") << "the first call only enables the animation";
    display->BlowCoinText();
    engine.RunFrames(2);
    EXPECT_EQ(display->coinTextAnim->currentState(), "Blow");
    EXPECT_GT(Object("Canvas/PlayUI/Coin/CoinText")->transform()->localScale().x, 1.0f);
}

} // namespace
