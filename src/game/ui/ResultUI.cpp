/*
 * Works out a level's reward, shows the victory or defeat panel, and pays the coins before moving
 * on. The plain buttons go through an optional interstitial to PayOut and a delayed load. The
 * multiply button needs a completed rewarded advertisement, then stops the pointer, pays the
 * multiplied sum and loads the next level. isBtnOnClick is shared by both paths and marks the
 * reward as claimed; isRotateStop ends the running readout.
 */
#include "ui/ResultUI.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/tween/Tween.h"
#include "platform/util/Log.h"
#include "platform/widgets/Button.h"
#include "services/AudioManager.h"
#include "ui/InterfaceAds.h"

#include <cmath>

using namespace platform;

namespace {
constexpr float kSwing = 55;
constexpr float kSweepSeconds = 1;
constexpr float kLoadDelay = 0.8f;
constexpr float kDefeatShare = 0.4f;

void DisableButton(const Ref<Transform>& node) {
    if (!node) return;
    if (Button* b = node->gameObject()->GetComponent<Button>()) b->SetEnabled(false);
}

// Gives the world origin when the label is unset, so the coins still have a starting point.
Vector3 WorldOf(const Ref<Text>& label) {
    return label ? label->transform()->position() : Vec3::zero;
}
} // namespace

void ResultUI::Start() {
    currentPickCoins = 0;
}

void ResultUI::AddCoins(int count) {
    currentPickCoins += count;
}

int ResultUI::Reward(int level) {
    const RewardConfig& c = G::dc().gd.rewardConfig;
    const float x = static_cast<float>(level);
    // With A = 1, B = 10, C = 50 and L = 200, say, level 5 gives 25 + 50 + 50 = 125, while level
    // 10 gives 250 and is capped at 200.
    const float v = c.A * x * x + c.B * x + c.C;
    return std::min(c.L, RoundToInt(v));
}

void ResultUI::ShowResult(bool isSuccess, int playerCount, int enermyCount) {
    GameManager* manager = GameManager::instance();
    // Sets the base reward before either branch adjusts it; without a game manager it is that of
    // level 1.
    rewardCount = Reward(manager ? manager->curLevel : 1);
    gameObject()->SetActive(true);
    if (resultMask) resultMask->SetActive(true);
    if (isSuccess)
        Success(playerCount, enermyCount);
    else
        Fail(playerCount, enermyCount);
}

void ResultUI::Success(int, int) {
    if (successPanel) successPanel->SetActive(true);
    rewardCount += currentPickCoins;
    if (rewardText) rewardText->text = G::FormatNum(rewardCount);
    if (sAdnextBtn) sAdnextBtn->SetLocalScale(Vec3::zero);
    if (sNoThanksBtn) sNoThanksBtn->SetLocalScale(Vec3::zero);
    if (sAdnextBtn) {
        Ref<Transform> ad = sAdnextBtn, plain = sNoThanksBtn;
        // The advertisement button overshoots to 1.2 and settles at 1 after 0.6 s. The plain
        // button waits one more second, so it starts to appear at about 1.6 s and is full size at
        // about 2.1 s.
        Tweens::Scale(ad, 1.2f, 0.3f).OnComplete([ad, plain] {
            Tweens::Scale(ad, 1.0f, 0.3f).OnComplete([plain] {
                if (plain) Tweens::Scale(plain, 1.0f, 0.5f).SetDelay(1);
            });
        });
    }
    StartRoutine(MultiplierReadout());
    MoveRotate({0, 0, kSwing}, {0, 0, -kSwing});
}

void ResultUI::Fail(int, int) {
    if (failPanel) failPanel->SetActive(true);
    // Only the level's reward is cut; coins picked up count in full. A reward of 100 with 15
    // picked up pays 40 + 15 = 55.
    rewardCount = RoundToInt(static_cast<float>(rewardCount) * kDefeatShare) + currentPickCoins;
    if (failRewardtext) failRewardtext->text = G::FormatNum(rewardCount);
}

Routine ResultUI::MultiplierReadout() {
    // Follows the swinging pointer frame by frame until Multiply sets the flag; FinishMultiply
    // then writes the final figure.
    while (!isRotateStop) {
        multReward = Multiple() * rewardCount;
        if (adBtnText) adBtnText->text = G::FormatNum(multReward);
        co_await EndOfFrame{};
    }
}

void ResultUI::MoveRotate(Vector3 angle1, Vector3 angle2) {
    if (!sRotateTriangle) return;
    sRotateTriangle->SetLocalEulerAngles(angle1);
    Ref<ResultUI> self = this;
    Tweens::LocalRotate(sRotateTriangle, angle2, kSweepSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([self, angle1, angle2] {
            // Swaps the two angles for the way back, so each sweep starts the next and the swing
            // goes on until its tween is killed.
            if (self) self->MoveRotate(angle2, angle1);
        });
}

int ResultUI::MultipleAt(float z) {
    // Brings angles above 180 into the signed range: a pointer at -55 that reads as 305 becomes
    // -55 again, and its size of 55 gives a factor of 2.
    if (z - 180 > 0) z -= 360;
    const float a = std::abs(z);
    // Each limit belongs to the lower factor: 10.9 gives 5 but 11 gives 4. The swing ends at 55,
    // inside the last band, so the factor 1 lies beyond its reach.
    return a < 11 ? 5 : a < 26 ? 4 : a < 42 ? 3 : a < 56 ? 2 : 1;
}

int ResultUI::Multiple() const {
    return sRotateTriangle ? MultipleAt(sRotateTriangle->localEulerAngles().z) : 1;
}

void ResultUI::Next() {
    InterfaceAds& ads = InterfaceAds::Current();
    // False means that nothing is on screen, so the level moves on at once; otherwise the callback
    // does it when the advertisement completes.
    if (!ads.ShowInterstitialAd(true)) {
        NextLevel();
        return;
    }
    Log::Info("ShowInterstitialAd true");
    Ref<ResultUI> self = this;
    ads.AddSuccessCallback([self] {
        if (!self) return;
        self->NextLevel();
        if (GameManager* manager = GameManager::instance()) manager->InterstitialAdsMessage("next_level");
    });
}

void ResultUI::Retry() {
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    InterfaceAds& ads = InterfaceAds::Current();
    if (!ads.ShowInterstitialAd(true)) {
        Reload();
        return;
    }
    Ref<ResultUI> self = this;
    // The Ref lets the callback find out that this screen has gone before it touches it.
    ads.AddSuccessCallback([self] {
        if (!self) return;
        self->Reload();
        if (GameManager* manager = GameManager::instance()) manager->InterstitialAdsMessage("retry_level");
    });
}

void ResultUI::PayOut() {
    // Blocks a second payment only; NextLevel and Reload still schedule their load after it
    // returns.
    if (isBtnOnClick) return;
    isBtnOnClick = true;
    if (GameManager* manager = GameManager::instance())
        manager->FlyCoins(rewardCount, rewardCount / 10, WorldOf(rewardText));
}

void ResultUI::NextLevel() {
    PayOut();
    // The load waits 0.8 s after the payment starts, leaving the coins time in flight.
    Invoke(&ResultUI::Next_, kLoadDelay, "Next_");
}

void ResultUI::Reload() {
    PayOut();
    Invoke(&ResultUI::Reload_, kLoadDelay, "Reload_");
}

void ResultUI::Next_() {
    if (GameManager* manager = GameManager::instance()) manager->NextLevel();
}

void ResultUI::Reload_() {
    if (GameManager* manager = GameManager::instance()) manager->ReloadLevel();
}

void ResultUI::AdMultiplyBtnOnClick() {
    if (isBtnOnClick) return;
    InterfaceAds& ads = InterfaceAds::Current();
    // With no advertisement to show, nothing is claimed and the plain button remains usable.
    if (!ads.ShowSpecialHeartReward()) return;
    Ref<ResultUI> self = this;
    ads.ReplaceSuccessCallback([self] {
        if (self) self->Multiply();
    });
}

void ResultUI::Multiply() {
    if (GameManager* manager = GameManager::instance()) manager->RewardAdsMessage("complete_double");
    isRotateStop = true;
    // Marks the reward as claimed, so PayOut cannot add the plain sum to the multiplied one.
    isBtnOnClick = true;
    // Holds the pointer at its present angle. If the swing went on, the factor read in
    // FinishMultiply could differ from the one the player stopped at.
    if (sRotateTriangle) Tweens::Kill(sRotateTriangle.get(), false);
    DisableButton(sAdnextBtn);
    DisableButton(sNoThanksBtn);
    StartRoutine(FinishMultiply());
}

Routine ResultUI::FinishMultiply() {
    // Computed again from the halted pointer: at 20 degrees a reward of 120 becomes 4 * 120 = 480.
    // FlyCoins is called directly below, since PayOut would return at once with the flag set.
    multReward = Multiple() * rewardCount;
    if (adBtnText) adBtnText->text = G::FormatNum(multReward);
    co_await WaitSeconds{0.3f};
    if (GameManager* manager = GameManager::instance())
        manager->FlyCoins(multReward, multReward / 10, WorldOf(rewardText));
    co_await WaitSeconds{1.2f};
    // Calls the load step itself, 1.5 s after the pointer stopped; NextLevel would add its own
    // delay.
    Next_();
}
