/*
 * Collects the animators at or below this object, then drives the spikes in one of two ways. With
 * isAuto, Ripple switches the animators off pair by pair and moves each spike's tip child with
 * tweens that restart each other. Otherwise the animators are left alone until TrapButtonOnClick
 * triggers them.
 */
#include "level_objects/traps/ObstacleSpike.h"

#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {
constexpr Vector3 kSunk{0, -6, 0};
constexpr Vector3 kRaised{0, 0, 0};
constexpr float kPairInterval = 0.2f;
constexpr float kUpSeconds = 0.5f;   // before sinking
constexpr float kDownSeconds = 1.5f; // before rising
constexpr float kMoveSeconds = 1;
constexpr int kTipChild = 1;
} // namespace

void ObstacleSpike::Start() {
    const std::vector<Animator*> found = gameObject()->GetComponentsInChildren<Animator>();
    spikes.assign(found.begin(), found.end());
    if (isAuto) StartRoutine(Ripple());
}

Routine ObstacleSpike::Ripple() {
    co_await EndOfFrame{};
    // An odd last spike has no partner and keeps its own animation.
    for (size_t i = 0; i + 1 < spikes.size(); i += 2) {
        for (size_t s : {i, i + 1}) {
            Animator* spike = spikes[s].get();
            if (!spike) continue;
            // Off before the tween starts, so that animator and tween don't both drive the tip. A
            // spike with fewer than two children then simply stands still.
            spike->SetEnabled(false);
            if (spike->transform()->childCount() > kTipChild)
                SpikeAnimation(spike->transform()->GetChild(kTipChild), kSunk, kRaised);
        }
        // Pairs start 0.2 s apart and share one cycle length, so the ripple keeps its spacing.
        co_await WaitSeconds{kPairInterval};
    }
}

void ObstacleSpike::SpikeAnimation(Transform* target, Vector3 downPos, Vector3 upPos) {
    Ref<ObstacleSpike> self = this;
    Ref<Transform> tip = target;
    Tweens::LocalMove(tip, downPos, kMoveSeconds)
        .SetDelay(kUpSeconds)
        .OnComplete([self, tip, downPos, upPos] {
            Tweens::LocalMove(tip, upPos, kMoveSeconds)
                .SetDelay(kDownSeconds)
                .OnComplete([self, tip, downPos, upPos] {
                    // The cycle ends here once the trap or the tip is gone.
                    if (self && tip) self->SpikeAnimation(tip.get(), downPos, upPos);
                });
        });
}

void ObstacleSpike::TrapButtonOnClick() {
    for (const Ref<Animator>& spike : spikes)
        if (spike) spike->SetTrigger("Down");
}
