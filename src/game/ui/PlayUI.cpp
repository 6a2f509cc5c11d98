/*
 * Carries out display requests from the game by switching, filling and animating widgets. Most
 * calls are a null check and one change, so a scene may leave widgets unset. The join and drop
 * pop-ups share PopUp, which runs a chain of tweens and uses the object's active flag as its
 * "busy" mark. Balance and level are read from the data centre and the game manager at each
 * UpdateUI rather than stored here.
 */
#include "ui/PlayUI.h"

#include "characters/boss/BloodValueShow.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/tween/Tween.h"
#include "platform/util/Random.h"
#include "services/AudioManager.h"
#include "services/Haptics.h"
#include "ui/Progress.h"
#include "ui/feedback/ChestCoinFlight.h"
#include "ui/feedback/LossPops.h"
#include "ui/panels/UpgradePanel.h"
#include "ui/toasts/ToastManager.h"

using namespace platform;

namespace {
// Pop-ups grow to 70% of full scale, not to 1.
constexpr float kPopScale = 0.7f;
constexpr float kPopInSeconds = 0.5f;
constexpr float kPopOutSeconds = 0.1f;
constexpr float kPopHold = 0.2f;
} // namespace

// The cast gives nullptr both when there is no current display and when it is of another type, so
// callers must check the result.
PlayUI* PlayUI::Current() {
    return dynamic_cast<PlayUI*>(PlayDisplay::Current());
}

void PlayUI::ShowProgress() {
    if (progress) progress->Show();
}

void PlayUI::UpdateProgress(float value) {
    if (progress) progress->UpdateProgress(value);
}

BloodValueShow* PlayUI::BossBlood() const {
    return bossBlood.get();
}

void PlayUI::ShowUpgradePanel() {
    // A panel that is already open returns before HideTip, so a tip shown since it opened stays
    // visible.
    if (!upgradePanel || upgradePanel->isActive) return;
    upgradePanel->Show();
    HideTip();
}

void PlayUI::HideUpgradePanel() {
    if (upgradePanel) upgradePanel->Hide();
}

void PlayUI::UpdateUI(int) {
    // Read afresh on each call, so a change of balance must be made before UpdateUI for it to
    // appear.
    if (coinText) coinText->text = G::FormatNum(G::dc().GetMoney());
    // With no game manager the caption keeps its previous text.
    if (levelText)
        if (GameManager* manager = GameManager::instance())
            levelText->text = "Level " + std::to_string(manager->curLevel);
    if (upgradePanel) upgradePanel->UpdateBtnMessage();
}

Vector3 PlayUI::CollectMoneyPosition() const {
    // Without an icon the display's own position serves as the target, so callers get a position
    // either way.
    return moneyIcon ? moneyIcon->transform()->position() : transform()->position();
}

void PlayUI::BlowCoinText() {
    if (!coinTextAnim) return;
    // A disabled animator is only switched on by this call; the trigger is fired by later calls
    // that find it enabled.
    if (coinTextAnim->enabled())
        coinTextAnim->SetTrigger("Blow");
    else
        coinTextAnim->SetEnabled(true);
}

void PlayUI::ShowTip(std::optional<std::string> v) {
    if (!tipText) return;
    if (v) tipText->text = std::move(*v);
    tipText->gameObject()->SetActive(true);
}

void PlayUI::HideTip() {
    if (tipText) tipText->gameObject()->SetActive(false);
}

void PlayUI::ShowGuide() {
    if (guide) guide->SetActive(true);
}
void PlayUI::HideGuide() {
    if (guide) guide->SetActive(false);
}
void PlayUI::ShowTipTitle() {
    if (tiptitle) tiptitle->SetActive(true);
}
void PlayUI::HideTipTitle() {
    if (tiptitle) tiptitle->SetActive(false);
}
void PlayUI::HideLevel() {
    if (level) level->SetActive(false);
}
void PlayUI::ShowNextButton() {
    if (nextButton) nextButton->gameObject()->SetActive(true);
}
void PlayUI::HideNextButton() {
    if (nextButton) nextButton->gameObject()->SetActive(false);
}

void PlayUI::ShowJoin() {
    PopUp(join.get());
}
void PlayUI::ShowDrop() {
    PopUp(drop.get());
}

void PlayUI::ShowLoss(const Vector3& worldPoint, int count) {
    if (lossPops) lossPops->Show(worldPoint, count);
}

void PlayUI::FlyChestCoins(const Vector3& worldPoint) {
    if (chestCoins) chestCoins->Launch(worldPoint);
}

void PlayUI::PopUp(GameObject* popup) {
    if (!popup || popup->activeSelf()) return; // a pop-up under way is not restarted
    // The callbacks run on later frames, when the object may already be gone. They capture a Ref,
    // which can be tested, rather than the raw pointer.
    Ref<GameObject> target = popup;
    // Scaled to zero before it is activated, so it does not appear at its old size.
    popup->transform()->SetLocalScale(Vec3::zero);
    popup->SetActive(true);
    // Grows for 0.5 s, holds for 0.2 s and shrinks for 0.1 s, so a pop-up is busy for about 0.8 s
    // and further requests in that time are dropped.
    Tweens::Scale(popup->transform(), Vec3::one * kPopScale, kPopInSeconds).OnComplete([target] {
        if (!target) return;
        Tweens::Scale(target->transform(), Vec3::zero, kPopOutSeconds)
            .SetDelay(kPopHold)
            .OnComplete([target] {
                // Going inactive also lifts the check at the top of PopUp; without this step the
                // pop-up could not be shown again.
                if (target) target->SetActive(false);
            });
    });
}

void PlayUI::SetText(int roleCount, int hideCount) {
    if (roleCountText) roleCountText->text = "RoleCount : " + std::to_string(roleCount);
    if (HideCountText) HideCountText->text = "HideCount : " + std::to_string(hideCount);
}

void PlayUI::TestFlyMoney() {
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    // The second figure passed on is an integer division: an amount of 137 gives 13.
    const int amount = Random::Range(50, 200);
    if (GameManager* manager = GameManager::instance())
        manager->FlyCoins(amount, amount / 10, transform()->position());
}

void PlayUI::TestHapticsFeedback(float intensity) {
    Haptics::Feedback(intensity);
}

void PlayUI::TestToast() {
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    ToastManager::Show("This is a test toast!", 1);
}
