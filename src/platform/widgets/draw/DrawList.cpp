/*
 * Flattens the active canvases into one list of rectangles and texts in screen pixels. Build
 * refreshes each canvas, then Walk descends through its objects, and AddImage and AddText turn
 * enabled graphics into items. Order in the list is drawing order, so an object's image lies under
 * its own text and both lie under its children. The list and its buffers are reused, so the next
 * Build overwrites the returned items.
 */
#include "platform/widgets/draw/DrawList.h"

#include "platform/object/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/sprites/SpriteLibrary.h"

#include <cmath>

namespace platform {

namespace {

// The cross product of the bottom and left edges gives the area under rotation too: edges (200, 0)
// and (0, 100) give 20000, and a side scaled to nothing gives 0.
float Area(const std::array<Vector2, 4>& c) {
    const Vector2 a = c[1] - c[0], b = c[3] - c[0];
    return std::abs(a.x * b.y - a.y * b.x);
}

void AddImage(const Image& image, const RectTransform& rect, std::vector<DrawItem>& out) {
    DrawRect r;
    r.corners = rect.WorldCorners();
    r.color = image.DrawnColor();
    if (r.color.a <= 0 || Area(r.corners) <= 0) return;
    r.sprite = image.sprite;
    r.type = image.type;
    // Borders are scaled to screen pixels, so 30 at scale 2/3 becomes 20; if the sprite is not
    // found they stay zero.
    if (image.type == ImageType::Sliced && !image.sprite.empty())
        if (const SpriteImage* sprite = SpriteLibrary::Find(image.sprite))
            r.sliceBorder = sprite->border * std::abs(image.transform()->lossyScale().x);
    r.fillMethod = image.fillMethod;
    r.fillOrigin = image.fillOrigin;
    r.fillClockwise = image.fillClockwise;
    r.fillAmount = image.type == ImageType::Filled ? Clamp01(image.fillAmount) : 1;
    if (image.type == ImageType::Filled && r.fillAmount <= 0) return;
    out.push_back(r);
}

void AddText(const Text& text, const RectTransform& rect, std::vector<DrawItem>& out) {
    DrawText t;
    t.text = text.text;
    t.box = rect.WorldCorners();
    t.color = text.DrawnColor();
    if (t.text.empty() || t.color.a <= 0 || Area(t.box) <= 0) return;
    const Vector3 scale = text.transform()->lossyScale();
    t.pixelSize = text.fontSize * std::abs(scale.y);
    t.alignment = text.alignment;
    t.outline = text.outline;
    t.outlineColor = text.outlineColor;
    // The outline fades with its text: outline alpha 0.5 on text alpha 0.5 gives 0.25.
    t.outlineColor.a *= t.color.a;
    t.outlineWidth = text.outlineWidth * std::abs(scale.y);
    const Vector2 right = t.box[1] - t.box[0];
    // The angle is that of the box's bottom edge, so an edge pointing straight up gives 90
    // degrees.
    t.rotation = glm::degrees(std::atan2(right.y, right.x));
    out.push_back(t);
}

void Walk(const GameObject& object, std::vector<DrawItem>& out) {
    // An inactive object hides its whole subtree, while a disabled graphic or a missing
    // RectTransform leaves the children to be walked.
    if (!object.activeInHierarchy()) return;
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        if (const Image* image = object.GetComponent<Image>(); image && image->enabled())
            AddImage(*image, *rect, out);
        if (const Text* text = object.GetComponent<Text>(); text && text->enabled())
            AddText(*text, *rect, out);
    }
    for (const auto& child : object.children())
        Walk(*child, out);
}

} // namespace

std::vector<DrawItem>& InterfaceDrawList::Build() {
    items_.clear();
    Canvas::Active(canvases_);
    for (Canvas* canvas : canvases_) {
        // Layout has to come before the walk, since the corners are read from the transforms it
        // sets.
        canvas->Refresh();
        Walk(*canvas->gameObject(), items_);
    }
    return items_;
}

} // namespace platform
