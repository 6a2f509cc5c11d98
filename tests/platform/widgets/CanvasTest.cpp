// The canvas scales by the screen's width, and anchors keep widgets at their edges.
#include "platform/widgets/Canvas.h"
#include "platform/widgets/WidgetFixture.h"

#include <string>

using namespace platform;
using widgets_test::WidgetTest;

namespace {

TEST_F(WidgetTest, CanvasScalesByWidthAndAnchorsKeepWidgetsAtTheirEdges) {
    GameObject* corner = Widget("Corner", {200, 100}, {-150, -100}, {1, 1});
    struct Case {
        int w, h;
        float scale;
    } cases[] = {{1080, 1920, 1}, {720, 1280, 2.0f / 3}, {1080, 2340, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen(c.w, c.h);
        canvas->GetComponent<Canvas>()->Refresh();
        EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale);
        const auto corners = corner->GetComponent<RectTransform>()->WorldCorners();
        // 150 reference units in from the right edge, 100 down from the top, in screen pixels.
        EXPECT_NEAR(corners[0].x, c.w - 250 * c.scale, 1e-3);
        EXPECT_NEAR(corners[2].y, c.h - 50 * c.scale, 1e-3);
    }
}

} // namespace
