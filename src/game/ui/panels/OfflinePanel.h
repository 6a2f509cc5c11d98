// The offline earnings offer: the time away, the coins earned, and two ways to take them (plain, or
// doubled after a rewarded advertisement). Opened by the game manager's OfflineBonus; lives for one
// play scene.
#pragma once

#include "kit/OfflineOffer.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/Text.h"

#include <string>

class OfflinePanel : public platform::Component, public OfflineOffer {
public:
    platform::Ref<platform::Transform> gainBtn;
    platform::Ref<platform::Transform> adGainBtn;
    platform::Ref<platform::Text> timeText;
    platform::Ref<platform::Text> bonusText;
    platform::Ref<platform::Text> btnText;
    platform::Ref<platform::Text> adsBtnText;
    platform::Ref<platform::Transform> panel;
    bool isActive = false;
    int offlineBonus = 0;

    void ShowOfflineBonus(int minutes, int seconds) override;
    bool IsShown() const override { return isActive; }
    void ShowTime(int minutes, int seconds);
    void ShowReward(int minutes);
    void GainBtnOnClick();
    void AdGainBtnOnClick();

    // "02:5:07" for 125 minutes and 7 seconds.
    static std::string TimeLabel(int minutes, int seconds);

private:
    void Close();
};
