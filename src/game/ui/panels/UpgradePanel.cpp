/*
 * Sells three upgrades whose levels live in the preferences store. A refresh gives each button its
 * price and state, and a click acts on that state without working it out again, so the buttons
 * must be refreshed whenever coins or levels change. Coin and advertisement purchases both end in
 * Upgrade, which raises the stored level and has the displays updated. Showing and hiding run as
 * timed routines.
 */
#include "ui/panels/UpgradePanel.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "platform/device/Prefs.h"
#include "services/AudioManager.h"
#include "ui/InterfaceAds.h"
#include "ui/PlayUI.h"

using namespace platform;

namespace {
constexpr float kFxSeconds = 2;

// k is the stored level; a table of n rows shows Max once k passes n.
void Refresh(UpgradeButton* button, std::string_view key, int rows, int cost, int money) {
    if (!button) return;
    const int k = PlayerPrefs::GetInt(key, 1);
    // With 10 rows, a stored level of 10 can still be bought; at 11 the button reads level 10 and
    // Max. The -1 is never spent, since BtnClick does nothing in that state.
    if (rows < k) {
        button->UpdateTextMessage(rows, -1);
        button->UpdateStatus(UpgradeBtnStatus::Max);
        return;
    }
    button->UpdateTextMessage(k, cost);
    // Having exactly the price is enough: at a cost of 100, 100 coins give Upgrade and 99 give
    // AdFree.
    button->UpdateStatus(money < cost ? UpgradeBtnStatus::AdFree : UpgradeBtnStatus::Upgrade);
}
} // namespace

void UpgradePanel::UpgradeBtnOnClick(int tag) {
    switch (tag) {
    case 1:
        if (countBtn) BtnClick(*countBtn, G::UPGRADE_ROLECOUNT_LEVEL);
        break;
    case 2:
        if (attackBtn) BtnClick(*attackBtn, G::UPGRADE_ROLEATTACK_LEVEL);
        break;
    case 3:
        if (offlineBtn) BtnClick(*offlineBtn, G::UPGRADE_OFFLINEEARNING_LEVEL);
        break;
    default:
        break;
    }
}

void UpgradePanel::UpdateBtnMessage() {
    const int money = G::dc().GetMoney();
    CountBtnUpdate(money);
    AttackBtnUpdate(money);
    OfflineBtnUpdate(money);
}

void UpgradePanel::CountBtnUpdate(int money) {
    const UpgradeData& u = G::dc().gd.upgradeData;
    const int k = PlayerPrefs::GetInt(G::UPGRADE_ROLECOUNT_LEVEL, 1);
    // The cost is looked up before Refresh tests for Max, so the lookup also receives a level one
    // past the last row.
    Refresh(countBtn.get(), G::UPGRADE_ROLECOUNT_LEVEL, u.CountLevels(), u.GetUpgradeCountData(k).cost,
            money);
}

void UpgradePanel::AttackBtnUpdate(int money) {
    const UpgradeData& u = G::dc().gd.upgradeData;
    const int k = PlayerPrefs::GetInt(G::UPGRADE_ROLEATTACK_LEVEL, 1);
    Refresh(attackBtn.get(), G::UPGRADE_ROLEATTACK_LEVEL, u.AttackLevels(), u.GetUpgradeAttackData(k).cost,
            money);
}

void UpgradePanel::OfflineBtnUpdate(int money) {
    const UpgradeData& u = G::dc().gd.upgradeData;
    const int k = PlayerPrefs::GetInt(G::UPGRADE_OFFLINEEARNING_LEVEL, 1);
    Refresh(offlineBtn.get(), G::UPGRADE_OFFLINEEARNING_LEVEL, u.EarnLevels(), u.GetUpgradeEarnData(k).cost,
            money);
}

void UpgradePanel::BtnClick(UpgradeButton& button, std::string_view key) {
    switch (button.status) {
    case UpgradeBtnStatus::Upgrade:
        // Paid before Upgrade, so the displays it updates already see the reduced sum.
        if (GameManager* manager = GameManager::instance()) manager->UseMoney(button.bufferCost);
        Upgrade(std::string(key), false);
        ShowClickFx(button.transform());
        break;
    case UpgradeBtnStatus::AdFree: {
        InterfaceAds& ads = InterfaceAds::Current();
        // If no advertisement can be shown, nothing changes and the button stays as it is.
        if (!ads.ShowSpecialHeartReward()) break;
        Ref<UpgradePanel> self = this;
        // The key is copied into a string because the callback may outlive the text behind the
        // view; the Ref covers a panel destroyed in the meantime.
        ads.ReplaceSuccessCallback([self, tag = std::string(key)] {
            if (self) self->Upgrade(tag, true);
        });
        break;
    }
    case UpgradeBtnStatus::Max:
        break;
    }
}

void UpgradePanel::Upgrade(std::string tag, bool isAds) {
    if (AudioManager* audio = AudioManager::instance()) audio->Upgarde();
    const int k = PlayerPrefs::GetInt(tag, 1);
    // Stored before the scene and display are told, so what they read is the new level. A key
    // never stored counts as level 1, so the first purchase writes 2.
    PlayerPrefs::SetInt(tag, k + 1);
    if (GameScene* scene = GameScene::instance()) scene->UpdateUpgradeMessgage();
    GameManager* manager = GameManager::instance();
    if (PlayUI* display = PlayUI::Current()) display->UpdateUI(manager ? manager->curLevel : 0);
    // Reports the level before the purchase: going from 4 to 5 sends 4.
    if (isAds && manager) manager->RewardAdsMessage(tag, k);
}

void UpgradePanel::ShowClickFx(Transform* parent) {
    if (!clickFx || !parent) return;
    GameObject* fx = Instantiate(*clickFx, parent);
    fx->transform()->SetLocalPosition({0, 156, 0});
    StartRoutine(DestroyLater(fx));
}

// The Ref lets the routine notice an effect that was destroyed before its two seconds were up.
Routine UpgradePanel::DestroyLater(Ref<GameObject> fx) {
    co_await WaitSeconds{kFxSeconds};
    if (fx) Destroy(fx.get());
}

void UpgradePanel::Show() {
    // Hide leaves isActive set, so a second Show does nothing.
    if (isActive) return;
    isActive = true;
    showSequence_ = StartRoutine(ShowSequence());
}

void UpgradePanel::Hide() {
    // Play can start before the panel has finished popping in: what is left of the show (a button
    // popping in, the tip line) must not follow the crowd onto the track.
    if (showSequence_) StopRoutine(showSequence_);
    StartRoutine(HideSequence());
}

// The buttons start at 0, 0.2 and 0.4 seconds. Each takes 0.6 to pop in, so the last settles at
// 1.0 and the tip line follows at 1.2.
Routine UpgradePanel::ShowSequence() {
    if (countBtn) countBtn->ShowBtn();
    co_await WaitSeconds{0.2f};
    if (attackBtn) attackBtn->ShowBtn();
    co_await WaitSeconds{0.2f};
    if (offlineBtn) offlineBtn->ShowBtn();
    co_await WaitSeconds{0.8f};
    if (PlayUI* display = PlayUI::Current()) display->ShowTip(std::nullopt);
}

Routine UpgradePanel::HideSequence() {
    for (UpgradeButton* b : {countBtn.get(), attackBtn.get(), offlineBtn.get()})
        if (b) b->HideBtn();
    // Longer than the 0.3 second shrink, so the buttons are gone before the panel is switched off.
    co_await WaitSeconds{0.8f};
    gameObject()->SetActive(false);
}
