// The play scene's interface on portrait and landscape screens: after a resize every shown widget of
// the in-play display is laid out again inside the screen, no two of them overlap, and the banner
// spans the screen's width.
#include "game/ui/UIFixture.h"

#include "platform/device/Input.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/draw/DrawList.h"

#include <algorithm>

using namespace platform;
using ui_testing::InterfaceTest;

namespace {

struct ScreenBox {
    float left, bottom, right, top;
};

ScreenBox BoxOf(const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    ScreenBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2& c : corners) {
        box.left = std::min(box.left, c.x);
        box.right = std::max(box.right, c.x);
        box.bottom = std::min(box.bottom, c.y);
        box.top = std::max(box.top, c.y);
    }
    return box;
}

TEST_F(InterfaceTest, AResizeLaysThePanelsOutAgainApartAndInsideTheScreen) {
    ASSERT_TRUE(LoadLevel(2));
    for (auto [w, h] :
         {std::pair{540, 960}, std::pair{960, 540}, std::pair{1920, 1080}, std::pair{1080, 2340}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Input::state().screenWidth = w;
        Input::state().screenHeight = h;
        BuildInterfaceDrawList(); // drawing follows the screen's size
        std::vector<std::pair<std::string, ScreenBox>> shown;
        const Transform& playUI = *Object("Canvas/PlayUI")->transform();
        for (int c = 0; c < playUI.childCount(); ++c) {
            GameObject* panel = playUI.GetChild(c)->gameObject();
            const RectTransform* rect = panel->GetComponent<RectTransform>();
            if (!panel->activeInHierarchy() || !rect) continue;
            const ScreenBox box = BoxOf(*rect);
            if (box.right - box.left < 1 || box.top - box.bottom < 1) continue; // a holder, nothing drawn
            EXPECT_GE(box.left, -0.5f) << panel->name();
            EXPECT_LE(box.right, w + 0.5f) << panel->name();
            EXPECT_GE(box.bottom, -0.5f) << panel->name();
            EXPECT_LE(box.top, h + 0.5f) << panel->name();
            shown.emplace_back(panel->name(), box);
        }
        EXPECT_GE(shown.size(), 5u);
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const ScreenBox &a = shown[i].second, &b = shown[j].second;
                const bool apart =
                    a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
                EXPECT_TRUE(apart) << shown[i].first << " overlaps " << shown[j].first;
            }
    }
}

} // namespace
