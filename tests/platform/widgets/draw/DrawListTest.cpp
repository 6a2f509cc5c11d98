// The interface's draw list: drawing order, pixels, a group's alpha, fills kept within 0..1 and
// hidden widgets left out.
#include "platform/widgets/draw/DrawList.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/WidgetFixture.h"

#include <variant>

using namespace platform;
using widgets_test::WidgetTest;

namespace {

TEST_F(WidgetTest, DrawListIsInDrawingOrderInPixelsWithGroupAlphaAndFill) {
    // A 720-pixel-wide screen gives the canvas a scale of 2/3, so reference units and pixels
    // differ and a missed conversion would show.
    Screen(720, 1280);
    canvas->GetComponent<Canvas>()->Refresh();
    GameObject* panel = Widget("Panel", {300, 200}, {0, 0}, {0.5f, 0.5f});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* bar = Widget("Bar", {100, 20}, {0, 0}, {0.5f, 0.5f}, panel);
    auto* image = bar->GetComponent<Image>();
    image->type = ImageType::Filled;
    image->SetFillAmount(1.7f);
    Widget("Hidden", {10, 10}, {0, 0}, {0, 0})->SetActive(false);
    InterfaceDrawList drawn;
    const std::vector<DrawItem>& list = drawn.Build();
    // Panel and its child bar; the inactive widget adds nothing.
    ASSERT_EQ(list.size(), 2u);
    const DrawRect& first = std::get<DrawRect>(list[0]);
    // The panel's 300 by 200 units become 200 by 133.33 pixels around the centre (360, 640), so
    // its left edge is at 260 and its top at 706.67.
    EXPECT_NEAR(first.corners[0].x, 360 - 100, 1e-3);
    EXPECT_NEAR(first.corners[2].y, 640 + 200.0f / 3, 1e-3);
    EXPECT_FLOAT_EQ(first.color.a, 0.5f);
    // std::get throws if the item is not a DrawRect, which fails the test.
    const DrawRect& second = std::get<DrawRect>(list[1]);
    EXPECT_FLOAT_EQ(second.fillAmount, 1) << "a fill is kept within 0..1";
}

} // namespace
