#include "ui/feedback/ChestCoinFlight.h"

#include "kit/GameAudio.h"
#include "platform/frame/Time.h"
#include "platform/object/Transform.h"
#include "platform/util/Log.h"
#include "ui/PlayUI.h"
#include "ui/feedback/PicturePoint.h"

#include <algorithm>
#include <iterator>

using namespace platform;

namespace {
constexpr float kDepartScale = 0.6f;
// How far each coin's path bows, as a share of the widest, and to which side: coins alternate, so
// the stream fans out and gathers again at the balance.
constexpr float kSpread[] = {-1.0f, 0.6f, -0.3f, 0.9f, -0.7f, 0.2f, -0.5f, 1.0f};
} // namespace

void ChestCoinFlight::Start() {
    display_ = GetComponentInParent<PlayUI>();
    canvas_ = GetComponentInParent<Canvas>();
    if (!coinPrefab) {
        Log::Error("ChestCoinFlight on '" + gameObject()->name() +
                   "' has no coin template; the chest's coins do not fly");
        return;
    }
    icons_.reserve(static_cast<size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        GameObject* icon = Instantiate(*coinPrefab, transform());
        icon->SetActive(false);
        icons_.push_back(icon);
    }
}

void ChestCoinFlight::Launch(const Vector3& worldPoint) {
    from_ = worldPoint;
    launchedAt_ = Time::time();
    arrived_ = 0;
    for (const Ref<GameObject>& icon : icons_)
        if (icon) icon->SetActive(false);
}

int ChestCoinFlight::InFlight() const {
    return static_cast<int>(std::count_if(icons_.begin(), icons_.end(), [](const Ref<GameObject>& icon) {
        return icon && icon->activeSelf();
    }));
}

void ChestCoinFlight::LateUpdate() {
    if (launchedAt_ < 0 || !display_) return;
    const double flown = Time::time() - launchedAt_;
    Vector3 from = PicturePoint(from_);
    const Vector3 to = display_->CollectMoneyPosition();
    if (from.z <= 0) from = to; // behind the camera: nothing to leave from
    for (int i = arrived_; i < static_cast<int>(icons_.size()); ++i) {
        GameObject* icon = icons_[i].get();
        const float t = static_cast<float>((flown - i * interval) / flightSeconds);
        if (t < 0 || !icon) break; // the later coins have not left yet
        if (t >= 1) {
            icon->SetActive(false);
            ++arrived_;
            display_->BlowCoinText();
            if (GameAudio* audio = GameAudio::instance()) audio->PickUPGold();
            continue;
        }
        icon->SetActive(true);
        icon->transform()->SetPosition(PathPoint(i, t, from, to));
        icon->transform()->SetLocalScale(Vec3::one * Lerp(kDepartScale, 1.0f, t));
    }
    if (arrived_ >= static_cast<int>(icons_.size())) launchedAt_ = -1;
}

Vector3 ChestCoinFlight::PathPoint(int coin, float t, const Vector3& from, const Vector3& to) const {
    // A quadratic curve through a point pushed aside from the middle of the way.
    const Vector2 a{from.x, from.y}, b{to.x, to.y};
    const Vector2 along = b - a;
    const float length = std::max(1.0f, glm::length(along));
    const Vector2 aside{-along.y / length, along.x / length};
    const float spread = kSpread[coin % std::size(kSpread)];
    const float scale = canvas_ ? canvas_->scaleFactor() : 1.0f;
    const Vector2 bend = (a + b) * 0.5f + aside * (bow * scale * spread);
    const float s = t * t * (3 - 2 * t); // leaves gently, arrives gently
    const Vector2 p = a * ((1 - s) * (1 - s)) + bend * (2 * s * (1 - s)) + b * (s * s);
    return {p.x, p.y, to.z};
}
