/*
 * Shows losses as "-N" labels from a pool that Start fills and that never grows. Show adds a loss
 * to a label already near that spot in the picture, or else takes a free label or the one shown
 * longest. LateUpdate places live labels anew each frame from their level points, so they follow
 * the camera, and frees a label once Place reports its fade over. A negative shownAt marks a free
 * label.
 */
#include "ui/feedback/LossPops.h"

#include "crowd/CountBadge.h"
#include "crowd/PlayerGroupControl.h"
#include "flow/GameScene.h"
#include "flow/LevelControl.h"
#include "platform/device/Input.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"
#include "platform/util/Log.h"
#include "platform/widgets/RectTransform.h"
#include "ui/feedback/PicturePoint.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace platform;

void LossPops::Start() {
    canvas_ = GetComponentInParent<Canvas>();
    if (!popPrefab) {
        Log::Error("LossPops on '" + gameObject()->name() + "' has no label template; losses show no pop");
        return;
    }
    pops_.reserve(static_cast<size_t>(std::max(0, poolSize)));
    for (int i = 0; i < poolSize; ++i) {
        GameObject* object = Instantiate(*popPrefab, transform());
        Text* label = object->GetComponent<Text>();
        if (!label) {
            Log::Error("LossPops: the label template '" + popPrefab->path() + "' has no Text on its root");
            Destroy(object);
            return;
        }
        object->SetActive(false);
        pops_.push_back({label});
    }
}

void LossPops::Show(const Vector3& worldPoint, int count) {
    if (count <= 0) return;
    const double now = Time::time();
    const Vector3 seen = Seen(worldPoint);
    Pop* pop = nullptr;
    // If several labels cover the spot, the last one in the pool takes the loss.
    for (Pop& live : pops_)
        if (live.shownAt >= 0 && Covers(live, seen)) pop = &live;
    if (!pop) {
        pop = Free();
        if (!pop) return;
        *pop = {pop->label, worldPoint, now, now, 0};
    }
    // Renewing only this time restarts the hold and fade without a second rise. Losses of 3 and
    // then 2 read "-3", then "-5".
    pop->lastLossAt = now;
    pop->total += count;
    pop->label->text = "-" + std::to_string(pop->total);
    pop->label->gameObject()->SetActive(true);
    Place(*pop, now);
}

bool LossPops::Covers(const Pop& pop, const Vector3& seen) const {
    const Vector3 other = Seen(pop.at);
    const Vector2 size = LabelSize(pop);
    // Two labels of equal size overlap when their centres are less than one size apart; the added
    // rise allows for a label that has already climbed.
    return std::abs(seen.x - other.x) < size.x && std::abs(seen.y - other.y) < size.y + rise * Scale();
}

Vector3 LossPops::Seen(const Vector3& worldPoint) const {
    return PicturePoint(worldPoint + Vector3(0, aboveFeet, 0));
}

Vector2 LossPops::LabelSize(const Pop& pop) const {
    const RectTransform* rect = pop.label->GetComponent<RectTransform>();
    return (rect ? rect->size() : Vector2(0, 0)) * Scale();
}

float LossPops::BesideBadge(float x, float y, Vector2 size) {
    // Looked up until it is found, then kept, since the level or its player may not exist yet.
    if (!badge_)
        if (GameScene* scene = GameScene::instance())
            if (LevelControl* level = scene->currrentLevel.get())
                if (level->player) badge_ = level->player->gameObject()->GetComponentInChildren<CountBadge>();
    if (!badge_ || !badge_->gameObject()->activeInHierarchy()) return x;
    const CountBadge::Box seen =
        badge_->BadgeOnPicture(CountBadge::PictureView()); // fractions from the top left
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    // On a picture 1000 pixels high, a badge from 0.2 to 0.3 below the top becomes 700 to 800,
    // with the smaller number in `top`.
    const CountBadge::Box badge{seen.left * width, (1 - seen.bottom) * height, seen.right * width,
                                (1 - seen.top) * height}; // pixels from the lower left; top < bottom
    const CountBadge::Box label{x - size.x / 2, y - size.y / 2, x + size.x / 2, y + size.y / 2};
    if (!label.Meets(badge)) return x;
    // Moves the label to the side its centre is on. For a badge from 400 to 600 and a label 100
    // wide at 480, the result is 350, so the edges just touch.
    return x < (badge.left + badge.right) / 2 ? badge.left - size.x / 2 : badge.right + size.x / 2;
}

float LossPops::Scale() const {
    return canvas_ ? canvas_->scaleFactor() : 1.0f;
}

// Age counts from the first loss, so a label still gathering losses can be taken over. Returns
// null only when no pop has a label, as with an empty pool.
LossPops::Pop* LossPops::Free() {
    Pop* oldest = nullptr;
    for (Pop& pop : pops_) {
        if (!pop.label) continue;
        if (pop.shownAt < 0) return &pop;
        if (!oldest || pop.shownAt < oldest->shownAt) oldest = &pop;
    }
    return oldest;
}

void LossPops::LateUpdate() {
    const double now = Time::time();
    for (Pop& pop : pops_) {
        // Place comes last because it moves the label and needs it to exist.
        if (pop.shownAt < 0 || !pop.label || Place(pop, now)) continue;
        pop.label->gameObject()->SetActive(false);
        pop.shownAt = -1;
    }
}

bool LossPops::Place(Pop& pop, double now) {
    // The floor avoids dividing by zero when the hold is as long as the rise or longer.
    const float fadeSeconds = std::max(0.01f, riseSeconds - holdSeconds);
    // Negative during the hold, which the clamp below turns into full opacity. With a rise of 1
    // second and a hold of 0.6, this is 0.5 at 0.8 seconds after the last loss.
    const float fading = static_cast<float>((now - pop.lastLossAt - holdSeconds) / fadeSeconds);
    if (fading >= 1) return false;
    const float risen = std::min(1.0f, static_cast<float>((now - pop.shownAt) / riseSeconds));
    // Halfway through the time, the label has already covered 1 - 0.25 = 0.75 of the rise.
    const float height = rise * (1 - (1 - risen) * (1 - risen)); // quick at first, settling at the top
    const Vector3 seen = Seen(pop.at);
    // Behind the camera the point has no place in the picture: the label waits out its time hidden.
    pop.label->color.a = seen.z > 0 ? 1 - std::clamp(fading, 0.0f, 1.0f) : 0;
    Transform& node = *pop.label->transform();
    const float y = seen.y + height * Scale();
    node.SetPosition({BesideBadge(seen.x, y, LabelSize(pop)), y, node.position().z});
    return true;
}
