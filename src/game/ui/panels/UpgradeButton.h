// One upgrade button: its level and price labels, and the art object of each state, exactly one of
// which shows. Hidden (scale 0) until the panel pops it in.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/Text.h"
#include "ui/panels/UpgradeBtnStatus.h"

class UpgradeButton : public platform::Component {
public:
    platform::Ref<platform::GameObject> upgradeStatus;
    platform::Ref<platform::GameObject> adFreeStatus;
    platform::Ref<platform::GameObject> MaxStatus;
    platform::Ref<platform::GameObject> upgradeTip;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> costText;
    UpgradeBtnStatus status = UpgradeBtnStatus::Upgrade;
    int bufferCost = 0; // the price shown, which a purchase spends

    void Start() override;
    void UpdateTextMessage(int level, int cost);
    void UpdateStatus(UpgradeBtnStatus s);
    void ShowBtn();
    void HideBtn();
};
