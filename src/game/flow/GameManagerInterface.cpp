// The game manager's side of the interface: the coin flight, the coins picked up for the result
// screen, the upgrade panel, settings, the shop and developer controls, and the offline-earnings check.
#include "flow/GameManager.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "data/OfflineStamp.h"
#include "flow/GMPanel.h"
#include "level_objects/FlyCoin.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Clock.h"
#include "platform/frame/Engine.h"
#include "platform/frame/Time.h"
#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"
#include "services/AudioManager.h"
#include "services/Haptics.h"

#include <algorithm>
#include <vector>

using namespace platform;

namespace {
constexpr float kPopToPay = 0.1f;
constexpr int kLeastSecondsAway = 120;
constexpr int kMostMinutesAway = 48 * 60;
constexpr float kStampEverySeconds = 5;
} // namespace

void GameManager::RefreshDisplay() {
    if (playUI) playUI->UpdateUI(curLevel);
}

void GameManager::PickCoins(int count) {
    if (resultUI) resultUI->AddCoins(count);
}

void GameManager::FlyCoins(int amount, int count, Vector3 startPos) {
    Haptics::Feedback(0.5f);
    StartRoutine(FlyCoinsRoutine(amount, count, startPos));
}

Routine GameManager::FlyCoinsRoutine(int amount, int count, Vector3 startPos) {
    float timer = 0;
    const float duration = G::FLY_COINS_DURATION;
    const Vector3 target = playUI ? playUI->CollectMoneyPosition() : startPos;
    std::vector<Ref<FlyCoin>> coins;
    GameObject* canvas = GameObject::Find("Canvas");
    if (flyCoinPrefab && canvas) {
        for (int i = 0; i < count; ++i) {
            GameObject* icon = Instantiate(*flyCoinPrefab, canvas->transform());
            FlyCoin* coin = icon->GetComponent<FlyCoin>();
            if (!coin) {
                Log::Error("GameManager: the flying coin template has no FlyCoin on its root");
                Destroy(icon);
                break;
            }
            const float x = Random::Range(-coin->range, coin->range);
            const float y = Random::Range(-coin->range, coin->range);
            coin->startPos = startPos + Vector3(x, y, 0);
            coins.push_back(coin);
        }
    } else if (count > 0) {
        Log::Error(
            "GameManager: no flying coin template or no \"Canvas\"; the coins are paid without flying");
    }
    while (timer < duration) {
        timer += Time::deltaTime();
        co_await EndOfFrame{};
        for (const Ref<FlyCoin>& coin : coins)
            if (coin)
                coin->transform()->SetPosition(Slerp(coin->startPos, target, Clamp01(timer / duration)));
    }
    if (playUI) playUI->BlowCoinText();
    co_await WaitSeconds{kPopToPay};
    AddMoney(amount);
    for (const Ref<FlyCoin>& coin : coins)
        if (coin) Destroy(coin->gameObject());
}

void GameManager::ShowUpgradeUI() {
    Log::Info("ShowUpgradeUI");
    if (curLevel <= G::dc().gd.upgradeData.startLevel) return;
    if (playUI) playUI->ShowUpgradePanel();
}

void GameManager::HideUpgradeUI() {
    if (curLevel <= G::dc().gd.upgradeData.startLevel) return;
    if (playUI) playUI->HideUpgradePanel();
}

void GameManager::ShowSettings() {
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    if (settingsUI) settingsUI->Show();
}

void GameManager::GoToShopScene() {
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    SceneManager::LoadScene(std::string(G::Scenes::SHOP_SCENE));
}

void GameManager::GMBtnOnClick() {
    // A player's build has no way into the panel, whatever calls this.
    if (gmUI && Application::Current().developerBuild()) gmUI->ShowPanel();
}

void GameManager::OfflineBonus() {
    if (offlineUI && offlineUI->IsShown()) return;
    const int64_t now = OfflineStamp::NowSeconds();
    if (curLevel <= G::dc().gd.upgradeData.startLevel) {
        // No offer this early, but the stamp is held from here: play then never reads the store.
        heldStamp = OfflineStamp::Stamp(now);
        return;
    }
    const std::optional<int64_t> away = OfflineStamp::SecondsAway(now);
    Log::Info("Show OfflineBonus seconds: " + std::to_string(away.value_or(0)));
    if (!away || OfflineOffer::GainPerMinute() < 1) {
        ShowUpgradeUI();
    } else if (*away >= kLeastSecondsAway) {
        const int minutes = static_cast<int>(std::min<int64_t>(*away / 60, kMostMinutesAway));
        if (offlineUI) offlineUI->ShowOfflineBonus(minutes, static_cast<int>(*away % 60));
        if (playUI) playUI->HideTip();
        isMaskUI = true;
    } else if (gp == GamePhase::Prepare) {
        ShowUpgradeUI();
    }
    heldStamp = OfflineStamp::Stamp(now);
}

void GameManager::StampPlayTime(float unscaledDelta) {
    // Time in the game is never offline time: the stamp follows the clock while the game runs.
    sinceStamp += unscaledDelta;
    if (sinceStamp < kStampEverySeconds) return;
    sinceStamp = 0;
    // The stamp was read when the level started; an earlier one means the clock was set back.
    if (const int64_t now = OfflineStamp::NowSeconds(); now > heldStamp) {
        OfflineStamp::Write(now);
        heldStamp = now;
    }
}

void GameManager::StampOfflineTime() {
    heldStamp = OfflineStamp::Stamp(OfflineStamp::NowSeconds());
    sinceStamp = 0;
}
