/*
 * Swaps the visible coin for its effect on a player's touch, pays through the game host, and hides
 * the whole object once the effect time has passed.
 */
#include "level_objects/Coin.h"

#include "kit/GameAudio.h"
#include "kit/GameHost.h"
#include "platform/physics/Collider.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {
constexpr float kEffectSeconds = 2;
} // namespace

void Coin::Start() {
    if (coinFx) coinFx->SetActive(false);
}

void Coin::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (GameAudio* audio = GameAudio::instance()) audio->PickUPGold();
    if (coinObj) coinObj->SetActive(false);
    // The volume stays on while the effect plays: each member running through it earns a coin.
    StartRoutine(Collected());
    if (GameHost* host = GameHost::instance()) {
        host->AddMoney(1);
        host->PickCoins(1);
    } else
        Log::Error("coin '" + name() + "' was picked up with no game manager in the scene");
}

Routine Coin::Collected() {
    if (coinFx) coinFx->SetActive(true);
    co_await WaitSeconds{kEffectSeconds};
    // Each touch starts its own countdown, and the earliest ends the coin: with touches at 0 and
    // 0.5 seconds it goes at 2, not 2.5.
    gameObject()->SetActive(false);
}
