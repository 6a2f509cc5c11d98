// The advertisement overlay as the window draws it and where presses on it go: the network's
// rectangles have their origin at the top left, the screen's presses at the lower left.
#include "platform/render/InterfaceAdOverlay.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Feeds hand-built overlay states to HitAdOverlay and AppendAdOverlay and checks the hit or the
// draw items that come back. Both calls take the screen height, which converts between the two
// origins. Some items are looked up by position, so the order in which they are appended is
// checked too.
constexpr int kHeight = 1920;

AdOverlay Open(AdFormat format, bool closeVisible) {
    AdOverlay o;
    o.open = format;
    o.closeVisible = closeVisible;
    o.closeRect = {950, 30, 100, 100};
    return o;
}

AdOverlay BannerOnly() {
    AdOverlay o;
    o.bannerVisible = true;
    o.bannerRect = {0, 1750, 1080, 170};
    return o;
}

TEST(InterfaceAdOverlayTest, PressesGoToTheCloseControlTheAdvertisementOrTheBanner) {
    // The close control spans 30 to 130 from the top, which is 1790 to 1890 from the bottom: a
    // press at 1840 is inside it, one at 1720 is below it. While the control is hidden, the same
    // press at 1840 counts as the advertisement's.
    struct Case {
        AdOverlay overlay;
        Vector2 at;
        AdOverlayHit hit;
    } cases[] = {
        {Open(AdFormat::Rewarded, true), {1000, kHeight - 80}, AdOverlayHit::Close},
        {Open(AdFormat::Rewarded, true), {1000, kHeight - 200}, AdOverlayHit::Advertisement},
        {Open(AdFormat::Interstitial, false), {1000, kHeight - 80}, AdOverlayHit::Advertisement},
        {BannerOnly(), {500, 100}, AdOverlayHit::Banner},
        {BannerOnly(), {500, 900}, AdOverlayHit::None},
        {AdOverlay{}, {1000, kHeight - 80}, AdOverlayHit::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitAdOverlay(c.overlay, c.at, kHeight), c.hit) << c.at.x << "," << c.at.y;
}

std::vector<std::string> Texts(const std::vector<DrawItem>& items) {
    std::vector<std::string> out;
    for (const DrawItem& item : items)
        if (const auto* t = std::get_if<DrawText>(&item)) out.emplace_back(t->text);
    return out;
}

TEST(InterfaceAdOverlayTest, DrawsThePanelTitleCountdownAndCloseControl) {
    std::vector<DrawItem> items;
    std::string note;
    AdOverlay waiting = Open(AdFormat::Interstitial, false);
    // A fraction of a second counts as a whole one: 2.2 left reads as 3, not 2.
    waiting.countdown = 2.2f;
    AppendAdOverlay(waiting, 1080, kHeight, items, note);
    ASSERT_FALSE(items.empty());
    const auto& panel = std::get<DrawRect>(items[0]);
    EXPECT_EQ(panel.corners[0], Vector2(0, 0));
    EXPECT_EQ(panel.corners[2], Vector2(1080, kHeight));
    EXPECT_GT(panel.color.a, 0.8f);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"Advertisement (interstitial)", "Close in 3 s"}));

    items.clear();
    AdOverlay earned = Open(AdFormat::Rewarded, true);
    earned.rewardEarned = true;
    AppendAdOverlay(earned, 1080, kHeight, items, note);
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"Advertisement (rewarded)", "Reward earned", "X"}));
    // The control's rectangle comes just before its "X", the last item, so the letter is drawn
    // over it.
    const auto& close = std::get<DrawRect>(items[items.size() - 2]);
    EXPECT_EQ(close.corners[0], Vector2(950, kHeight - 130)) << "flipped to the lower left origin";
    EXPECT_EQ(close.corners[2], Vector2(1050, kHeight - 30));

    items.clear();
    AppendAdOverlay(BannerOnly(), 1080, kHeight, items, note);
    ASSERT_EQ(items.size(), 2u);
    // The banner starts 1750 from the top, so its upper edge is at 1920 - 1750 = 170 from the
    // bottom.
    EXPECT_EQ(std::get<DrawRect>(items[0]).corners[2], Vector2(1080, 170));
    items.clear();
    AppendAdOverlay(AdOverlay{}, 1080, kHeight, items, note);
    EXPECT_TRUE(items.empty());
}

} // namespace
