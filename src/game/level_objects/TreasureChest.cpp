/*
 * Plays the chest's reveal as one timed routine: Start hides the chest at scale zero, and Show
 * starts Open, which pops it up, plays the victory sound with the opening animation, then sets off
 * the coins.
 */
#include "level_objects/TreasureChest.h"

#include "kit/GameAudio.h"
#include "kit/PlayDisplay.h"
#include "platform/object/Transform.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {
constexpr float kShownScale = 3;
constexpr float kPopScale = kShownScale * 1.2f;
constexpr float kPopSeconds = 0.5f;
constexpr float kSettleSeconds = 0.5f;
// The waits run alongside the tweens: the pop peaks at 3.6 after 0.5 s and settles to 3 at 1.0 s,
// so the chest opens at 0.8 s, mid-settle, and bursts at about 1.0 s.
constexpr float kOpenAfter = 0.8f;
constexpr float kBurstAfterOpen = 0.2f;
} // namespace

void TreasureChest::Awake() {
    m_animator = GetComponentInChildren<Animator>();
}

void TreasureChest::Start() {
    if (coinFx) coinFx->SetActive(false);
    transform()->SetLocalScale(Vec3::zero);
}

void TreasureChest::Show() {
    StartRoutine(Open());
}

Routine TreasureChest::Open() {
    Ref<Transform> chest = transform();
    Tweens::Scale(chest, kPopScale, kPopSeconds).SetEase(Ease::OutCirc).OnComplete([chest] {
        Tweens::Scale(chest, kShownScale, kSettleSeconds);
    });
    co_await WaitSeconds{kOpenAfter};
    if (GameAudio* audio = GameAudio::instance()) audio->Victory();
    if (m_animator) m_animator->SetEnabled(true);
    co_await WaitSeconds{kBurstAfterOpen};
    if (coinFx) coinFx->SetActive(true);
    if (PlayDisplay* display = PlayDisplay::Current())
        display->FlyChestCoins(coinFx ? coinFx->transform()->position() : transform()->position());
}
