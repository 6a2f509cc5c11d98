/*
 * Keeps an application-wide list of canvases and fits each one to the screen. A canvas joins the
 * list in Awake and leaves it in OnDestroy. Refresh compares the screen size with the one last
 * placed and, on a change, Place sets the root transform and then lays out the rectangles below
 * it. Active prunes the shared list and copies the canvases to draw, sorted, into the caller's
 * buffer.
 */
#include "platform/widgets/Canvas.h"

#include "platform/device/Input.h"
#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
struct CanvasList {
    std::vector<Ref<Canvas>> canvases; // creation order
};
} // namespace

void Canvas::Awake() {
    Application::Current().Get<CanvasList>().canvases.push_back(this);
    Refresh();
}

void Canvas::OnDestroy() {
    std::erase_if(Application::Current().Get<CanvasList>().canvases,
                  [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match, bool expand) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
    if (expand) return std::min(screen.x / reference.x, screen.y / reference.y);
    // Blending logarithms lets doubling and halving cancel out: at match 0.5, ratios of 2 and 0.5
    // give 1 and -1, whose midpoint 0 means scale 1, where a plain average of the ratios would
    // give 1.25.
    const float byWidth = std::log2(screen.x / reference.x), byHeight = std::log2(screen.y / reference.y);
    return std::exp2(byWidth + (byHeight - byWidth) * Clamp01(match));
}

Vector2 Canvas::size() const {
    const float s =
        ScaleFactorFor({Screen::width(), Screen::height()}, referenceResolution, matchWidthOrHeight, expand);
    return Vector2(Screen::width(), Screen::height()) / s;
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor({Screen::width(), Screen::height()}, referenceResolution, matchWidthOrHeight,
                          expand);
}

void Canvas::Refresh() {
    const int w = Screen::width(), h = Screen::height();
    // The stored size starts at 0x0, so the call from Awake places the canvas if the screen has a
    // size. The scaler fields are not compared.
    if (w == screenWidth_ && h == screenHeight_) return;
    Place(w, h);
}

void Canvas::Place(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    scale_ = scaleFactor();
    transform()->SetLocalPosition({width / 2.0f, height / 2.0f, 0});
    transform()->SetLocalScale({scale_, scale_, 1});
    // Parents come before their children, so each widget sees its parent's new size.
    for (RectTransform* rect : gameObject()->GetComponentsInChildren<RectTransform>(true))
        rect->ApplyLayout();
}

void Canvas::Active(std::vector<Canvas*>& out) {
    out.clear();
    if (!Application::CurrentOrNull()) return;
    auto& list = Application::Current().Get<CanvasList>().canvases;
    // Dead references go first, because the loop below dereferences each entry.
    std::erase_if(list, [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& c : list)
        if (c->gameObject()->activeInHierarchy() && c->enabled() && !c->gameObject()->destroyRequested())
            out.push_back(c.get());
    // Insertion keeps equal orders in creation order without the buffer stable_sort takes.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j)
            std::swap(out[j], out[j - 1]);
}

} // namespace platform
