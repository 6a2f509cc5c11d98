// The developer panel: jump to any level up to twice the number of level records, gift coins, add a
// crowd member, and switch the boss's hit points between whole numbers and one decimal. Hidden in
// normal play; opened from the developer control. Lives for one play scene.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

class GMPanel : public platform::Component {
public:
    platform::Ref<platform::Text> stipLevelText;
    platform::Ref<platform::Text> ShowDecimalbtnText;
    platform::Ref<platform::Slider> currentSlider; // value in [0, 1]
    platform::Ref<platform::Transform> coinsBtn;
    int MaxLevel = 0;
    int currentLevel = 1;
    bool bossValueiShowDecimal = false;

    void OnEnable() override;

    void ShowPanel();
    void HidePanel();
    void SlierUpdate();
    void AddLevelBtn();
    void ReduceLevelBtn();
    void StipLevelBtnOnClick();
    void GainCoinsBtnOnClick();
    void AddRoleBtnOnClick();
    void ShowDecimalBtnOnClick();

private:
    void ShowLevel();
    void MoveSliderToLevel();
};
