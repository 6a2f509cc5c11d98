// The in-play display as the rest of the game drives it: the join and drop pop-ups, the losses where
// they happen, the progress bar and the boss bar's slot for the crowd and the boss; the chest's coin
// flight for the chest; the tip, guide, balance and upgrade panel for the game manager. Implemented by PlayUI
// (ui); reached through GameHost::Display().
#pragma once

#include "platform/util/Math.h"

class BloodValueShow;

class PlayDisplay {
public:
    // The display of the current play scene, or nullptr.
    static PlayDisplay* Current();

    virtual void ShowJoin() = 0;
    virtual void ShowDrop() = 0;
    // A "-count" at the point of the level where members were lost.
    virtual void ShowLoss(const platform::Vector3& worldPoint, int count) = 0;
    // The victory chest's coins fly one by one from its point of the level to the balance.
    virtual void FlyChestCoins(const platform::Vector3& worldPoint) = 0;
    virtual void ShowProgress() = 0;
    virtual void UpdateProgress(float value) = 0;
    virtual BloodValueShow* BossBlood() const = 0;

    // Balance and level caption, then the upgrade buttons.
    virtual void UpdateUI(int curLevel) = 0;
    virtual platform::Vector3 CollectMoneyPosition() const = 0;
    virtual void BlowCoinText() = 0;
    virtual void HideTip() = 0;
    virtual void ShowGuide() = 0;
    virtual void HideGuide() = 0;
    virtual void HideTipTitle() = 0;
    // Shows the upgrade panel and hides the tip, unless the panel is missing or already shown.
    virtual void ShowUpgradePanel() = 0;
    virtual void HideUpgradePanel() = 0;

protected:
    ~PlayDisplay() = default;
};
