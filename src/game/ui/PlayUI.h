// The in-play display: balance with its coin icon, level caption, tip line, finger guide, progress
// bar, the join/drop pop-ups, the losses and the chest's coins in flight, and the slots of the boss
// bar and the upgrade panel. Holds no game
// state: the game manager, the crowd, the boss and the panels call it. Lives for one play scene.
#pragma once

#include "kit/PlayDisplay.h"
#include "platform/animation/Animator.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/util/Math.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

#include <optional>
#include <string>

class BloodValueShow;
class ChestCoinFlight;
class LossPops;
class Progress;
class UpgradePanel;

class PlayUI : public platform::Component, public PlayDisplay {
public:
    platform::Ref<platform::Text> tipText;
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Image> moneyIcon;
    platform::Ref<platform::Button> nextButton;
    platform::Ref<platform::Animator> coinTextAnim; // trigger "Blow"
    platform::Ref<platform::GameObject> guide;
    platform::Ref<platform::GameObject> tiptitle;
    platform::Ref<platform::GameObject> level;
    platform::Ref<platform::GameObject> join;
    platform::Ref<platform::GameObject> drop;
    platform::Ref<Progress> progress;
    platform::Ref<BloodValueShow> bossBlood;
    platform::Ref<UpgradePanel> upgradePanel;
    platform::Ref<platform::Text> roleCountText;
    platform::Ref<platform::Text> HideCountText;
    platform::Ref<ChestCoinFlight> chestCoins;
    platform::Ref<LossPops> lossPops;

    // The display of the current play scene's game manager, or nullptr.
    static PlayUI* Current();

    // Balance and level caption (the level is the game manager's, whatever is passed), then the
    // upgrade buttons.
    void UpdateUI(int curLevel) override;
    platform::Vector3 CollectMoneyPosition() const override;
    void BlowCoinText() override;
    // nullopt keeps the present text.
    void ShowTip(std::optional<std::string> v);
    void HideTip() override;
    void ShowGuide() override;
    void HideGuide() override;
    void ShowTipTitle();
    void HideTipTitle() override;
    void ShowProgress() override;
    void UpdateProgress(float value) override;
    BloodValueShow* BossBlood() const override;
    void ShowUpgradePanel() override;
    void HideUpgradePanel() override;
    void HideLevel();
    void ShowNextButton();
    void HideNextButton();
    void ShowJoin() override;
    void ShowDrop() override;
    void ShowLoss(const platform::Vector3& worldPoint, int count) override;
    void FlyChestCoins(const platform::Vector3& worldPoint) override;
    void SetText(int roleCount, int hideCount);
    void TestFlyMoney();
    void TestToast();
    void TestHapticsFeedback(float intensity);

private:
    void PopUp(platform::GameObject* popup);
};
