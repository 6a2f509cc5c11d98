// The upgrade panel between levels: start crowd size, attack and offline earnings, each bought with
// coins, or free after a rewarded advertisement when the player cannot afford it, up to the end of
// its table. The levels live in the preferences store; the crowd reads them when a level is built.
// Lives for one play scene; opened once at most.
#pragma once

#include "platform/frame/Routine.h"
#include "platform/object/Component.h"
#include "platform/scene/Prefab.h"
#include "ui/panels/UpgradeButton.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class UpgradePanel : public platform::Component {
public:
    platform::Ref<UpgradeButton> countBtn;
    platform::Ref<UpgradeButton> attackBtn;
    platform::Ref<UpgradeButton> offlineBtn;
    std::shared_ptr<const platform::Prefab> clickFx;
    bool isActive = false;

    // Tags 1, 2, 3: crowd size, attack, offline earnings.
    void UpgradeBtnOnClick(int tag);
    void UpdateBtnMessage();
    void CountBtnUpdate(int money);
    void AttackBtnUpdate(int money);
    void OfflineBtnUpdate(int money);
    void Show();
    void Hide();
    void Upgrade(std::string tag, bool isAds);

private:
    void BtnClick(UpgradeButton& button, std::string_view key);
    void ShowClickFx(platform::Transform* parent);
    platform::Routine ShowSequence();
    platform::Routine HideSequence();
    platform::Routine DestroyLater(platform::Ref<platform::GameObject> fx);

    uint64_t showSequence_ = 0; // 0: none started
};
