// The pointer test keeps its answer only while nothing that shapes it changes: under a still pointer,
// a panel shown, moved, disabled, destroyed or created, a hidden canvas and a new screen size are all
// seen at the next poll.
#include "platform/frame/Engine.h"
#include "platform/widgets/WidgetFixture.h"

using namespace platform;
using widgets_test::WidgetTest;

namespace {

TEST_F(WidgetTest, ThePointerTestSeesEveryChangeUnderAStillPointer) {
    const Vector2 centre{540, 960};
    auto over = [&] { return EventSystem::IsPointerOverGameObject(centre); };
    GameObject* panel = Widget("Panel", {200, 200}, {0, 0}, {0.5f, 0.5f});
    panel->SetActive(false);
    EXPECT_FALSE(over());
    EXPECT_FALSE(over()) << "asked twice, the same";

    panel->SetActive(true);
    EXPECT_TRUE(over()) << "a panel appearing under a still finger";
    panel->transform()->SetLocalPosition({400, 0, 0});
    EXPECT_FALSE(over()) << "moved away";
    panel->transform()->SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(over());
    panel->GetComponent<Image>()->SetEnabled(false);
    EXPECT_FALSE(over()) << "its graphic disabled";
    panel->GetComponent<Image>()->SetEnabled(true);
    EXPECT_TRUE(over());
    canvas->SetActive(false);
    EXPECT_FALSE(over()) << "the canvas hidden";
    canvas->SetActive(true);
    EXPECT_TRUE(over());

    Screen(540, 960);
    EXPECT_FALSE(over()) << "a smaller screen puts the panel's centre elsewhere";
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject({270, 480}));
    Screen(1080, 1920);
    EXPECT_TRUE(over());

    Destroy(panel);
    engine.RunFrames(1);
    EXPECT_FALSE(over()) << "destroyed";
    Widget("Another", {200, 200}, {0, 0}, {0.5f, 0.5f});
    EXPECT_TRUE(over()) << "a new widget";
}

} // namespace
