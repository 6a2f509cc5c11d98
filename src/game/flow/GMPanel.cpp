/*
 * Drives the developer controls, with currentLevel as the state shared by the slider, the step
 * buttons and the jump. The slider sets currentLevel through SlierUpdate, while the buttons change
 * it first and then move the slider to match. Nothing is stored until StipLevelBtnOnClick; the
 * other actions go straight to the current GameManager or GameScene and do nothing when there is
 * none.
 */
#include "flow/GMPanel.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/LevelControl.h"
#include "platform/device/Prefs.h"

#include <algorithm>

using namespace platform;

namespace {
constexpr int kGiftCoins = 10000;
constexpr int kGiftSprites = 10;
} // namespace

void GMPanel::OnEnable() {
    // Must be set before SlierUpdate, which scales the slider by it: with 40 level records
    // MaxLevel is 80, and a slider at 0.5 selects level 40.
    MaxLevel = 2 * static_cast<int>(G::dc().gd.levelDict.size());
    SlierUpdate();
}

void GMPanel::ShowPanel() {
    gameObject()->SetActive(true);
}

void GMPanel::HidePanel() {
    gameObject()->SetActive(false);
}

void GMPanel::SlierUpdate() {
    const float value = currentSlider ? currentSlider->value : 0;
    // The far left of the slider, or no slider at all, gives 0, which is raised to level 1.
    currentLevel = std::max(1, RoundToInt(value * static_cast<float>(MaxLevel)));
    ShowLevel();
}

void GMPanel::AddLevelBtn() {
    currentLevel = std::min(currentLevel + 1, MaxLevel);
    MoveSliderToLevel();
}

void GMPanel::ReduceLevelBtn() {
    currentLevel = std::max(currentLevel - 1, 1);
    MoveSliderToLevel();
}

void GMPanel::MoveSliderToLevel() {
    // Set without notifying, so that the slider's change does not come back through SlierUpdate
    // and recompute the level just chosen. The MaxLevel test avoids a division by zero.
    if (currentSlider && MaxLevel > 0)
        currentSlider->SetValueWithoutNotify(static_cast<float>(currentLevel) / static_cast<float>(MaxLevel));
    ShowLevel();
}

void GMPanel::ShowLevel() {
    if (stipLevelText) stipLevelText->text = "Level " + std::to_string(currentLevel);
}

void GMPanel::StipLevelBtnOnClick() {
    // Stored before the reload, because the manager of the fresh scene reads its level from this
    // preference in OnEnable.
    PlayerPrefs::SetInt(G::LEVEL, currentLevel);
    if (GameManager* manager = GameManager::instance()) manager->LoadScene();
}

void GMPanel::GainCoinsBtnOnClick() {
    // The coins start at the button, or at the panel itself when no button is set.
    const Vector3 from = coinsBtn ? coinsBtn->position() : transform()->position();
    if (GameManager* manager = GameManager::instance()) manager->FlyCoins(kGiftCoins, kGiftSprites, from);
}

void GMPanel::AddRoleBtnOnClick() {
    if (GameScene* scene = GameScene::instance()) scene->AddRole();
}

void GMPanel::ShowDecimalBtnOnClick() {
    bossValueiShowDecimal = !bossValueiShowDecimal;
    // The caption names what the next press does.
    if (ShowDecimalbtnText) ShowDecimalbtnText->text = bossValueiShowDecimal ? "隐藏0.1" : "显示0.1";
    if (GameScene* scene = GameScene::instance(); scene && scene->currrentLevel)
        scene->currrentLevel->UpdateBossValue(bossValueiShowDecimal);
}
