/*
 * Drives the progress bar either directly from head counts or by easing toward a given fraction.
 * Each eased update joins a list that the single StepEases routine works through at the end of
 * every frame, and stepping_ keeps a second routine from starting. An ease that ends with a full
 * bar starts HideSoon, which hides the bar after a short delay.
 */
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
    // The casts keep the fraction: 30 of 40 gives 0.75, where integer division would give 0.
    if (playerProgress)
        playerProgress->SetFillAmount(static_cast<float>(playerCount) / static_cast<float>(roleCount));
    if (playerCountText) playerCountText->text = std::to_string(playerCount);
}

void Progress::UpdateProgress(float progress) {
    if (!gameObject()->activeInHierarchy() || !playerProgress) return;
    // Starts from the fill shown now, so a new target in mid-ease does not make the bar jump back.
    eases_.push_back({playerProgress, playerProgress->fillAmount, progress});
    Step(eases_.back()); // its first step comes at once
    if (!stepping_) StartRoutine(StepEases());
}

void Progress::Show() {
    gameObject()->SetActive(true);
}

void Progress::Hide() {
    gameObject()->SetActive(false);
}

bool Progress::Step(Ease& ease) {
    Image* img = ease.image.get();
    if (ease.timer < kEaseSeconds) {
        ease.timer += Time::unscaledDeltaTime();
        if (ease.timer > 0 && img) {
            // From 0.2 to 0.8 at 0.15 s the fill is 0.5, which puts the marker at x = 4 + 470 *
            // 0.5 = 239. The timer can pass 0.3 s in this step; the next one sets the exact
            // target.
            img->SetFillAmount(ease.start + (ease.target - ease.start) * ease.timer / kEaseSeconds);
            if (show)
                show->SetLocalPosition({startValue + (endValue - startValue) * img->fillAmount, kMarkerY, 0});
        }
        return true;
    }
    if (!img) return false;
    img->SetFillAmount(ease.target);
    // The exact comparison relies on the fill having just been assigned its target; a target of
    // 0.99 does not hide the bar.
    if (img->fillAmount == 1) StartRoutine(HideSoon());
    return false;
}

Routine Progress::StepEases() {
    // Hiding the bar ends this routine, and its eases with it.
    struct Ending {
        // The destructor also runs when the routine is destroyed while suspended. If stepping_
        // stayed true, UpdateProgress would never start another routine. The Ref covers the bar
        // being gone by then.
        Ref<Progress> bar;
        ~Ending() {
            if (Progress* p = bar.get()) {
                p->eases_.clear();
                p->stepping_ = false;
            }
        }
    };
    const Ending ending{this};
    stepping_ = true;
    while (!eases_.empty()) {
        co_await EndOfFrame{};
        size_t kept = 0;
        // Compacts the list in place and keeps its order. If the first of three eases ends, the
        // second moves to slot 0 and the third to slot 1, and the list shrinks to two; kept never
        // passes i, so no ease is overwritten before its step.
        for (size_t i = 0; i < eases_.size(); ++i)
            if (Step(eases_[i])) eases_[kept++] = eases_[i];
        eases_.resize(kept);
    }
}

Routine Progress::HideSoon() {
    co_await WaitSeconds{kHideDelay};
    Hide();
}
