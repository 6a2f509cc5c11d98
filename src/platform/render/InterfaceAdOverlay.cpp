/*
 * Turns the state of an advertisement overlay into panels and labels, and presses into calls on
 * the network. Drawing and hit testing follow the same precedence, so they must change together:
 * an open advertisement takes the whole screen and suppresses the banner, and its close button
 * counts only while visible. Advertisement rectangles have their origin at the top left, while
 * corners and press positions count y from the bottom, so the helpers need the screen height to
 * convert.
 */
#include "platform/render/InterfaceAdOverlay.h"

#include <cmath>
#include <string>

namespace platform {

namespace {

const Color kPanel{0.04f, 0.04f, 0.07f, 0.93f};
const Color kTitle{1, 1, 1, 1};
const Color kNote{0.8f, 0.82f, 0.88f, 1};
const Color kClose{0.25f, 0.25f, 0.3f, 1};
const Color kBanner{0.93f, 0.93f, 0.88f, 1};
const Color kBannerText{0.2f, 0.2f, 0.25f, 1};

// An advertisement's rectangle (origin top left) as corners with the origin at the lower left.
std::array<Vector2, 4> Corners(const AdRect& r, int height) {
    // With a height of 960, a rectangle at y 0 that is 96 high gets its bottom at 864 and its top
    // at 960.
    const float bottom = static_cast<float>(height) - r.y - r.height;
    return {Vector2(r.x, bottom), Vector2(r.x + r.width, bottom), Vector2(r.x + r.width, bottom + r.height),
            Vector2(r.x, bottom + r.height)};
}

bool Inside(const AdRect& r, Vector2 at, int height) {
    // Flips the point rather than the rectangle; all four edges count as inside.
    const float y = static_cast<float>(height) - at.y;
    return at.x >= r.x && at.x <= r.x + r.width && y >= r.y && y <= r.y + r.height;
}

DrawRect Panel(const AdRect& r, int height, const Color& color) {
    DrawRect rect;
    rect.corners = Corners(r, height);
    rect.color = color;
    return rect;
}

DrawText Label(std::string_view text, const AdRect& box, int height, float pixelSize, const Color& color) {
    DrawText t;
    t.text = text;
    t.box = Corners(box, height);
    t.pixelSize = pixelSize;
    t.color = color;
    return t;
}

std::string Seconds(float seconds) {
    // Rounds up, so 4.2 shows as "5 s", and "0 s" appears only once the countdown has run out.
    return std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
}

const char* KindName(AdFormat format) {
    switch (format) {
    case AdFormat::Rewarded:
        return "Advertisement (rewarded)";
    case AdFormat::Interstitial:
        return "Advertisement (interstitial)";
    // AppendAdOverlay returns before asking for the name of None, so this serves the other formats
    // that can be open.
    default:
        return "Advertisement (advertiser's page)";
    }
}

} // namespace

void AppendAdOverlay(const AdOverlay& overlay, int width, int height, std::vector<DrawItem>& items,
                     std::string& note) {
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    if (overlay.bannerVisible && overlay.open == AdFormat::None) {
        items.push_back(Panel(overlay.bannerRect, height, kBanner));
        items.push_back(Label("Banner advertisement", overlay.bannerRect, height,
                              overlay.bannerRect.height * 0.4f, kBannerText));
    }
    if (overlay.open == AdFormat::None) return;
    items.push_back(Panel({0, 0, w, h}, height, kPanel));
    items.push_back(Label(KindName(overlay.open), {0, h * 0.4f, w, h * 0.08f}, height, w * 0.06f, kTitle));
    // The caller's string may still hold earlier text. Emptied first, it stays empty when no case
    // below applies, and then no note is added. Being the caller's, it also outlives this call.
    note.clear();
    // An earned reward replaces its countdown, while an interstitial drops the note once its close
    // button shows.
    if (overlay.open == AdFormat::Rewarded)
        note = overlay.rewardEarned ? "Reward earned" : "Reward in " + Seconds(overlay.countdown);
    else if (overlay.open == AdFormat::Interstitial && !overlay.closeVisible)
        note = "Close in " + Seconds(overlay.countdown);
    if (!note.empty()) items.push_back(Label(note, {0, h * 0.5f, w, h * 0.05f}, height, w * 0.045f, kNote));
    if (overlay.closeVisible) {
        items.push_back(Panel(overlay.closeRect, height, kClose));
        items.push_back(Label("X", overlay.closeRect, height, overlay.closeRect.height * 0.6f, kTitle));
    }
}

AdOverlayHit HitAdOverlay(const AdOverlay& overlay, Vector2 at, int height) {
    // An open advertisement takes every press, wherever it lands: one outside the close button, or
    // made before that button shows, counts as a press on the advertisement itself.
    if (overlay.open != AdFormat::None)
        return overlay.closeVisible && Inside(overlay.closeRect, at, height) ? AdOverlayHit::Close
                                                                             : AdOverlayHit::Advertisement;
    if (overlay.bannerVisible && Inside(overlay.bannerRect, at, height)) return AdOverlayHit::Banner;
    return AdOverlayHit::None;
}

bool ForwardAdPress(AdNetwork& network, Vector2 at, int height) {
    // True means the press was passed to the network; false means it hit nothing here and is left
    // to the caller.
    switch (HitAdOverlay(network.Overlay(), at, height)) {
    case AdOverlayHit::Close:
        network.TapClose();
        return true;
    case AdOverlayHit::Advertisement:
        network.TapAdvertisement();
        return true;
    case AdOverlayHit::Banner:
        network.TapBanner();
        return true;
    case AdOverlayHit::None:
        return false;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return false;
}

} // namespace platform
