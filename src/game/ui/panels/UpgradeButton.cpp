/*
 * Shows one upgrade's level, price and state, and scales the button in and out. Start leaves it at
 * scale 0, so it stays unseen until ShowBtn runs.
 */
#include "ui/panels/UpgradeButton.h"

#include "data/G.h"
#include "platform/tween/Tween.h"

using namespace platform;

void UpgradeButton::Start() {
    transform()->SetLocalScale(Vec3::zero);
}

void UpgradeButton::UpdateTextMessage(int level, int cost) {
    if (levelText) levelText->text = "LV." + std::to_string(level);
    if (costText) costText->text = G::FormatNum(cost);
    // Kept as a number because the label holds only formatted text.
    bufferCost = cost;
}

void UpgradeButton::UpdateStatus(UpgradeBtnStatus s) {
    if (upgradeStatus) upgradeStatus->SetActive(s == UpgradeBtnStatus::Upgrade);
    if (adFreeStatus) adFreeStatus->SetActive(s == UpgradeBtnStatus::AdFree);
    if (MaxStatus) MaxStatus->SetActive(s == UpgradeBtnStatus::Max);
    status = s;
}

void UpgradeButton::ShowBtn() {
    if (upgradeTip) upgradeTip->SetActive(false);
    Ref<Transform> node = transform();
    Ref<GameObject> tip = upgradeTip;
    // Grows past full size, then settles; the tip appears only after both steps, 0.6 seconds in.
    Tweens::Scale(node, 1.2f, 0.3f).OnComplete([node, tip] {
        Tweens::Scale(node, 1.0f, 0.3f).OnComplete([tip] {
            if (tip) tip->SetActive(true);
        });
    });
}

void UpgradeButton::HideBtn() {
    // Ends a running pop-in first, so it does not compete with the shrink over the scale.
    Tweens::Kill(transform(), true);
    Tweens::Scale(transform(), 0.0f, 0.3f);
}
