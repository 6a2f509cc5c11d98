/*
 * Pops the offer in, works out the reward and pays it by one of two buttons. ShowReward stores the
 * sum in offlineBonus, and both buttons pay from that field, so it has to run before either click.
 * The plain button pays at once, the other only from the advertisement's success callback. Both
 * then go through Close, which hands over to the upgrade interface.
 */
#include "ui/panels/OfflinePanel.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/util/Log.h"
#include "services/AudioManager.h"
#include "ui/InterfaceAds.h"

#include <algorithm>

using namespace platform;

namespace {
constexpr int kMostCoinSprites = 30;

Vector3 WorldOf(const Ref<Text>& label) {
    return label ? label->transform()->position() : Vec3::zero;
}
} // namespace

void OfflinePanel::ShowOfflineBonus(int minutes, int seconds) {
    isActive = true;
    ShowTime(minutes, seconds);
    ShowReward(minutes);
    // Shrunk to nothing before the object is activated, so no part shows at full size ahead of its
    // tween.
    for (const Ref<Transform>& t : {panel, gainBtn, adGainBtn})
        if (t) t->SetLocalScale(Vec3::zero);
    gameObject()->SetActive(true);
    // The body first, then the advertisement option, the plain option last.
    Ref<Transform> body = panel, ad = adGainBtn, plain = gainBtn;
    // Each step starts from the end of the one before: the plain button starts growing 2 seconds
    // after opening and is full size at 2.5.
    Tweens::Scale(body, 1.0f, 0.5f).OnComplete([ad, plain] {
        Tweens::Scale(ad, 1.2f, 0.5f).OnComplete([ad, plain] {
            Tweens::Scale(ad, 1.0f, 0.5f).OnComplete([plain] {
                Tweens::Scale(plain, 1.0f, 0.5f).SetDelay(0.5f);
            });
        });
    });
}

std::string OfflinePanel::TimeLabel(int minutes, int seconds) {
    const int h = minutes / 60;
    // Pads the hours below 600 minutes: 599 gives "09", 600 gives "10".
    const std::string hours = minutes < 60    ? "00"
                              : minutes < 600 ? "0" + std::to_string(h)
                                              : std::to_string(h);
    const std::string secs =
        seconds >= 0 && seconds <= 9 ? "0" + std::to_string(seconds) : std::to_string(seconds);
    return hours + ":" + std::to_string(minutes % 60) + ":" + secs;
}

void OfflinePanel::ShowTime(int minutes, int seconds) {
    if (timeText) timeText->text = TimeLabel(minutes, seconds);
}

void OfflinePanel::ShowReward(int minutes) {
    const int gain = GainPerMinute();
    // Time beyond offlineMaxValue earns nothing: at 3 a minute with a limit of 120, 200 minutes
    // away give 360, and the advertisement button offers 720.
    const int m = std::min(minutes, G::dc().gd.upgradeData.offlineMaxValue);
    offlineBonus = gain * m;
    Log::Info(std::to_string(m) + " " + std::to_string(gain));
    if (bonusText) bonusText->text = "+" + G::FormatNum(offlineBonus);
    if (adsBtnText) adsBtnText->text = "+" + G::FormatNum(2 * offlineBonus);
    if (btnText) btnText->text = "JUST $" + G::FormatNum(offlineBonus);
}

void OfflinePanel::Close() {
    gameObject()->SetActive(false);
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    // isActive is still true here, so IsShown answers true while the upgrade interface opens.
    if (GameManager* manager = GameManager::instance()) manager->ShowUpgradeUI();
    isActive = false;
}

void OfflinePanel::GainBtnOnClick() {
    // One sprite for every ten coins, up to the limit: 250 coins fly as 25 sprites, 500 as 30.
    if (GameManager* manager = GameManager::instance())
        manager->FlyCoins(offlineBonus, std::min(kMostCoinSprites, offlineBonus / 10), WorldOf(bonusText));
    Close();
}

void OfflinePanel::AdGainBtnOnClick() {
    InterfaceAds& ads = InterfaceAds::Current();
    // With no advertisement to show, the panel stays open and the plain button can still be used.
    if (!ads.ShowSpecialHeartReward()) return;
    Ref<OfflinePanel> self = this;
    // The panel may be gone by the time the advertisement ends, so the callback holds a Ref and
    // tests it before touching the bonus.
    ads.ReplaceSuccessCallback([self] {
        if (!self) return;
        const int doubled = 2 * self->offlineBonus;
        if (GameManager* manager = GameManager::instance())
            manager->FlyCoins(doubled, doubled / 10, WorldOf(self->bonusText));
        self->Close();
        if (GameManager* manager = GameManager::instance()) manager->RewardAdsMessage("offline_double");
    });
}
