#include "ui/feedback/LossPops.h"

#include "platform/frame/Time.h"
#include "platform/object/Transform.h"
#include "platform/util/Log.h"
#include "ui/feedback/PicturePoint.h"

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
    Pop* pop = nullptr;
    for (Pop& live : pops_)
        if (live.shownAt >= 0 && now - live.shownAt <= mergeSeconds &&
            Distance(live.at, worldPoint) <= mergeDistance)
            pop = &live;
    if (!pop) {
        pop = Free();
        if (!pop) return;
        *pop = {pop->label, worldPoint, now, 0};
    }
    pop->total += count;
    pop->label->text = "-" + std::to_string(pop->total);
    pop->label->gameObject()->SetActive(true);
    Place(*pop, static_cast<float>((now - pop->shownAt) / riseSeconds));
}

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
        if (pop.shownAt < 0 || !pop.label) continue;
        const float t = static_cast<float>((now - pop.shownAt) / riseSeconds);
        if (t >= 1) {
            pop.label->gameObject()->SetActive(false);
            pop.shownAt = -1;
            continue;
        }
        Place(pop, t);
    }
}

void LossPops::Place(Pop& pop, float t) const {
    const Vector3 seen = PicturePoint(pop.at + Vector3(0, aboveFeet, 0));
    Transform& node = *pop.label->transform();
    const float scale = canvas_ ? canvas_->scaleFactor() : 1.0f;
    // Behind the camera the point has no place in the picture: the label waits out its time hidden.
    pop.label->color.a = seen.z > 0 ? 1 - t * t : 0;
    node.SetPosition({seen.x, seen.y + rise * scale * t, node.position().z});
}
