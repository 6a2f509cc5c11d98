/*
 * Keeps the crowd's count visible and lively. Each LateUpdate reads the number back from the
 * label's text, pops the badge if it changed, lifts it clear of the door texts and moves the gain
 * text along. Start must come first: it collects the doors and sets up gain_ and lastCount_. Show
 * and Animate share gain_, where a negative shownAt means that no gain is on display.
 */
#include "crowd/CountBadge.h"

#include "level_objects/Mutiple.h"
#include "platform/device/Input.h"
#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

#include <algorithm>
#include <charconv>
#include <string>

using namespace platform;

namespace {

constexpr float kLiftStep = 0.5f;
constexpr int kMostLiftSteps = 24;
constexpr float kPopScale = 1.3f, kPopHalfSeconds = 0.1f;
// A label's ink against its line height: about 0.7 of a line per character, 0.8 of a line tall.
constexpr float kCharacterWidth = 0.72f, kInkHeight = 0.8f;

int CountIn(const TextMesh* label) {
    // from_chars leaves the value untouched when it fails, so a missing label or a text without a
    // leading number gives -1.
    int value = -1;
    if (label) std::from_chars(label->text.data(), label->text.data() + label->text.size(), value);
    return value;
}

} // namespace

bool CountBadge::Box::Meets(const Box& other) const {
    // The comparisons are strict: boxes that merely share an edge do not meet.
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

ViewCamera CountBadge::PictureView() {
    const float aspect =
        static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    return ViewCamera::FromScene(aspect);
}

CountBadge::Box CountBadge::OnPicture(const ViewCamera& view, const Vector3& centre, float halfWidth,
                                      float halfHeight) {
    // Starts inside out, so the first corner sets all four sides.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (float dx : {-1.0f, 1.0f})
        for (float dy : {-1.0f, 1.0f}) {
            const Vector3 corner = centre + view.right() * (dx * halfWidth) + view.up() * (dy * halfHeight);
            // A screen of 1 by 1 yields fractions of the picture. Its y runs upwards and the box's
            // downwards, hence 1 - s.y: 0.8 becomes 0.2.
            const Vector3 s = view.WorldToScreen(corner, 1, 1);
            box.left = std::min(box.left, s.x);
            box.right = std::max(box.right, s.x);
            box.top = std::min(box.top, 1 - s.y);
            box.bottom = std::max(box.bottom, 1 - s.y);
        }
    return box;
}

CountBadge::Box CountBadge::LabelOnPicture(const ViewCamera& view, const TextMesh& label) {
    // With a size of 1, a text of two characters gets a half width of 0.72.
    const float size = label.characterSize * label.transform()->lossyScale().y;
    const float halfWidth = 0.5f * kCharacterWidth * size * static_cast<float>(label.text.size());
    return OnPicture(view, label.transform()->position(), halfWidth, 0.5f * kInkHeight * size);
}

CountBadge::Box CountBadge::BadgeOnPicture(const ViewCamera& view) const {
    const float scale = transform()->lossyScale().y;
    return OnPicture(view, transform()->position(), 0.5f * width * scale, 0.5f * tall * scale);
}

void CountBadge::Start() {
    for (Mutiple* door : transform()->root()->gameObject()->GetComponentsInChildren<Mutiple>(true))
        doors_.push_back(door);
    gain_.text = gain;
    if (gain_.text) {
        // Read before the first rise, because Animate moves the text away from this height.
        gain_.baseY = gain_.text->transform()->localPosition().y;
        gain_.text->gameObject()->SetActive(false);
    }
    lastCount_ = CountIn(count.get());
}

void CountBadge::LateUpdate() {
    const int now = CountIn(count.get());
    // Both readings must be numbers. From 10 to 14 the badge pops and shows "+4"; from 14 to 9 it
    // only pops.
    if (now >= 0 && lastCount_ >= 0 && now != lastCount_) {
        Ref<Transform> self = transform();
        // The callback runs later, so it checks that the node still exists before shrinking it
        // back.
        Tweens::Scale(self, kPopScale, kPopHalfSeconds).OnComplete([self] {
            if (self) Tweens::Scale(self, 1.0f, kPopHalfSeconds);
        });
        if (now > lastCount_) Show(now - lastCount_);
    }
    // An unreadable text keeps the last good count for the next comparison.
    if (now >= 0) lastCount_ = now;
    Lift();
    Animate(Time::time());
}

void CountBadge::Lift() {
    // The badge moves in the picture as it rises; the camera and the doors' texts stay where they are.
    const ViewCamera view = PictureView();
    labels_.clear();
    for (const Ref<Mutiple>& door : doors_) {
        const TextMesh* label = door ? door->doorText.get() : nullptr;
        if (label && label->enabled() && !label->text.empty() && label->gameObject()->activeInHierarchy())
            labels_.push_back(LabelOnPicture(view, *label));
    }
    // Starting again from the layout height lets the badge come down once the way is free.
    Vector3 at = transform()->localPosition();
    at.y = height;
    transform()->SetLocalPosition(at);
    // At most 24 steps of 0.5, so the badge ends no more than 12 units above its layout height
    // even if a text is still in the way.
    for (int step = 0; step < kMostLiftSteps; ++step) {
        const Box badge = BadgeOnPicture(view);
        const bool clear = std::none_of(labels_.begin(), labels_.end(),
                                        [&badge](const Box& label) { return badge.Meets(label); });
        if (clear) return;
        at.y += kLiftStep;
        transform()->SetLocalPosition(at);
    }
}

void CountBadge::Show(int gained) {
    Pop& pop = gain_;
    if (!pop.text) return;
    // Gains during a running pop add up: 5 and then 3 show "+8". shownAt keeps its first value, so
    // the rise is not restarted.
    if (pop.shownAt < 0) {
        pop.total = 0;
        pop.shownAt = Time::time();
    }
    pop.total += gained;
    pop.text->text = "+" + std::to_string(pop.total);
    pop.text->gameObject()->SetActive(true);
}

void CountBadge::Animate(double now) {
    Pop& pop = gain_;
    if (!pop.text || pop.shownAt < 0) return;
    // Halfway, at 0.3 of 0.6 s, t is 0.5: the text has risen 0.8 of 1.6 units and its alpha is
    // 0.75, so it fades mostly towards the end.
    const float t = static_cast<float>((now - pop.shownAt) / riseSeconds);
    if (t >= 1) {
        pop.text->gameObject()->SetActive(false);
        pop.shownAt = -1;
        return;
    }
    Transform& node = *pop.text->transform();
    const Vector3 at = node.localPosition();
    node.SetLocalPosition({at.x, pop.baseY + rise * t, at.z});
    pop.text->color.a = 1 - t * t;
}
