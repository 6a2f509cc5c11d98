#include "ui/Progress.h"

#include "platform/frame/Time.h"
#include "platform/object/GameObject.h"

using namespace platform;

namespace {
constexpr float kEaseSeconds = 0.3f;
constexpr float kHideDelay = 0.1f;
constexpr float kMarkerY = 30;
} // namespace

void Progress::Start() {
    if (playerProgress) playerProgress->SetFillAmount(0);
}

void Progress::InitProgress(int, int, int) {
    if (playerProgress) playerProgress->SetFillAmount(0);
}

void Progress::UpdateProgress(int roleCount, int playerCount, int enermyCount) {
    allroleCount = roleCount;
    if (playerProgress)
        playerProgress->SetFillAmount(static_cast<float>(playerCount) / static_cast<float>(roleCount));
    if (playerCountText) playerCountText->text = std::to_string(playerCount);
}

void Progress::UpdateProgress(float progress) {
    if (!gameObject()->activeInHierarchy() || !playerProgress) return;
    StartRoutine(ShowProgress(playerProgress, progress));
}

void Progress::Show() {
    gameObject()->SetActive(true);
}

void Progress::Hide() {
    gameObject()->SetActive(false);
}

// Several of these run at once when the crowd reports every frame; each eases from the fill it found.
Routine Progress::ShowProgress(Ref<Image> img, float target) {
    const float start = img->fillAmount;
    float timer = 0;
    while (timer < kEaseSeconds) {
        timer += Time::unscaledDeltaTime();
        if (timer > 0 && img) {
            img->SetFillAmount(start + (target - start) * timer / kEaseSeconds);
            if (show)
                show->SetLocalPosition({startValue + (endValue - startValue) * img->fillAmount, kMarkerY, 0});
        }
        co_await EndOfFrame{};
    }
    if (!img) co_return;
    img->SetFillAmount(target);
    if (img->fillAmount == 1) {
        co_await WaitSeconds{kHideDelay};
        Hide();
    }
}
