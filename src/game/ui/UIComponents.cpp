/*
 * Binds the interface classes to the text keys by which templates and scenes name them.
 * RegisterUIComponents runs five groups in turn, and each group chains Field and Method calls that
 * pair a key with a member pointer. The compiler checks the member but not the key: after a member
 * is renamed the old key still serves existing layouts, while a changed key no longer matches
 * them. Odd spellings in the keys therefore have to stay as the layouts write them.
 */
#include "ui/UIComponents.h"

#include "characters/boss/BloodValueShow.h"
#include "flow/GMPanel.h"
#include "flow/GameManager.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/widgets/events/Operation.h"
#include "ui/ApplicationFocusListener.h"
#include "ui/BloodBar.h"
#include "ui/LookCell.h"
#include "ui/PlayUI.h"
#include "ui/Progress.h"
#include "ui/ResultUI.h"
#include "ui/ShopScreen.h"
#include "ui/UIAnimation.h"
#include "ui/feedback/ChestCoinFlight.h"
#include "ui/feedback/LossPops.h"
#include "ui/panels/OfflinePanel.h"
#include "ui/panels/SettingsUI.h"
#include "ui/panels/Switch.h"
#include "ui/panels/UnlockPanel.h"
#include "ui/panels/UpgradePanel.h"
#include "ui/toasts/Toast.h"

using platform::ComponentRegistry;
using platform::RegisterOperation;

namespace {

// Covers the in-play display and the parts that work with it. ChestCoinFlight looks for its PlayUI
// among its parents when it starts, so that link depends on where the layout places it and has no
// key here.
void RegisterDisplay() {
    // HideCountText is a field, although it reads like HideTip and HideGuide, which are methods.
    // One more PlayUI operation, TestHapticsFeedback, is bound in RegisterPanels.
    ComponentRegistry::Register<PlayUI>("PlayUI")
        .Field("tipText", &PlayUI::tipText)
        .Field("coinText", &PlayUI::coinText)
        .Field("levelText", &PlayUI::levelText)
        .Field("moneyIcon", &PlayUI::moneyIcon)
        .Field("nextButton", &PlayUI::nextButton)
        .Field("coinTextAnim", &PlayUI::coinTextAnim)
        .Field("guide", &PlayUI::guide)
        .Field("tiptitle", &PlayUI::tiptitle)
        .Field("level", &PlayUI::level)
        .Field("join", &PlayUI::join)
        .Field("drop", &PlayUI::drop)
        .Field("progress", &PlayUI::progress)
        .Field("bossBlood", &PlayUI::bossBlood)
        .Field("upgradePanel", &PlayUI::upgradePanel)
        .Field("roleCountText", &PlayUI::roleCountText)
        .Field("HideCountText", &PlayUI::HideCountText)
        .Field("chestCoins", &PlayUI::chestCoins)
        .Field("lossPops", &PlayUI::lossPops)
        .Method("HideTip", &PlayUI::HideTip)
        .Method("ShowGuide", &PlayUI::ShowGuide)
        .Method("HideGuide", &PlayUI::HideGuide)
        .Method("ShowTipTitle", &PlayUI::ShowTipTitle)
        .Method("HideTipTitle", &PlayUI::HideTipTitle)
        .Method("HideLevel", &PlayUI::HideLevel)
        .Method("ShowNextButton", &PlayUI::ShowNextButton)
        .Method("HideNextButton", &PlayUI::HideNextButton)
        .Method("ShowJoin", &PlayUI::ShowJoin)
        .Method("ShowDrop", &PlayUI::ShowDrop)
        .Method("BlowCoinText", &PlayUI::BlowCoinText)
        .Method("TestFlyMoney", &PlayUI::TestFlyMoney)
        .Method("TestToast", &PlayUI::TestToast);
    // `count` is read when the icons are made at start, so a later change adds no coins. The
    // flight divides by `flightSeconds`, which must be above zero. With the class defaults of 12
    // coins, 0.07 and 0.6 seconds, the last coin leaves after 11 * 0.07 = 0.77 seconds and arrives
    // at 1.37.
    ComponentRegistry::Register<ChestCoinFlight>("ChestCoinFlight")
        .Field("coinPrefab", &ChestCoinFlight::coinPrefab)
        .Field("count", &ChestCoinFlight::count)
        .Field("interval", &ChestCoinFlight::interval)
        .Field("flightSeconds", &ChestCoinFlight::flightSeconds)
        .Field("bow", &ChestCoinFlight::bow);
    // `poolSize` is read once, at start, and limits how many labels can show together. `aboveFeet`
    // is added to a point of the level, while `rise` is multiplied by the canvas scale, so the two
    // are in different units. The fade takes `riseSeconds` less `holdSeconds`; `riseSeconds` is
    // also a divisor and must be above zero.
    ComponentRegistry::Register<LossPops>("LossPops")
        .Field("popPrefab", &LossPops::popPrefab)
        .Field("poolSize", &LossPops::poolSize)
        .Field("riseSeconds", &LossPops::riseSeconds)
        .Field("rise", &LossPops::rise)
        .Field("aboveFeet", &LossPops::aboveFeet)
        .Field("holdSeconds", &LossPops::holdSeconds);
    // The field `show` and the method `Show` differ only in case, so the case of these keys has to
    // be kept.
    ComponentRegistry::Register<Progress>("Progress")
        .Field("playerProgress", &Progress::playerProgress)
        .Field("show", &Progress::show)
        .Field("playerCountText", &Progress::playerCountText)
        .Field("startValue", &Progress::startValue)
        .Field("endValue", &Progress::endValue)
        .Method("Show", &Progress::Show)
        .Method("Hide", &Progress::Hide);
    // Has fields but no methods: a layout can wire the bar, but finds no operation of it here to
    // call.
    ComponentRegistry::Register<BloodBar>("BloodBar")
        .Field("source", &BloodBar::source)
        .Field("bar", &BloodBar::bar)
        .Field("value", &BloodBar::value);
}

// Covers what follows a level: the result screen and the unlock panel.
void RegisterResult() {
    // `Next` and `Next_` are two separate operations, and the underscore is part of the key, as it
    // is in `Reload_`. A control bound to one does not reach the other. The spelling `Enermy` is
    // shared by the key and the member; correcting it in the key alone would lose the reference in
    // layouts that use it.
    ComponentRegistry::Register<ResultUI>("ResultUI")
        .Field("successPanel", &ResultUI::successPanel)
        .Field("failPanel", &ResultUI::failPanel)
        .Field("resultMask", &ResultUI::resultMask)
        .Field("sAdnextBtn", &ResultUI::sAdnextBtn)
        .Field("sNoThanksBtn", &ResultUI::sNoThanksBtn)
        .Field("sRotateTriangle", &ResultUI::sRotateTriangle)
        .Field("sPlayerCountText", &ResultUI::sPlayerCountText)
        .Field("sEnermyCountText", &ResultUI::sEnermyCountText)
        .Field("fPlayerCountText", &ResultUI::fPlayerCountText)
        .Field("fEnermyCountText", &ResultUI::fEnermyCountText)
        .Field("adBtnText", &ResultUI::adBtnText)
        .Field("rewardText", &ResultUI::rewardText)
        .Field("failRewardtext", &ResultUI::failRewardtext)
        .Method("AdMultiplyBtnOnClick", &ResultUI::AdMultiplyBtnOnClick)
        .Method("Next", &ResultUI::Next)
        .Method("Retry", &ResultUI::Retry)
        .Method("Next_", &ResultUI::Next_)
        .Method("Reload_", &ResultUI::Reload_);
    // The keys follow the members' mixed capitals: `UnlockObj` and `UnlockText` begin with a
    // capital, `unlockImg` and `unlockProgress` do not.
    ComponentRegistry::Register<UnlockPanel>("UnlockPanel")
        .Field("lockObj", &UnlockPanel::lockObj)
        .Field("UnlockObj", &UnlockPanel::UnlockObj)
        .Field("unlockTipTextobj", &UnlockPanel::unlockTipTextobj)
        .Field("lockImg", &UnlockPanel::lockImg)
        .Field("unlockImg", &UnlockPanel::unlockImg)
        .Field("unlockProgress", &UnlockPanel::unlockProgress)
        .Field("UnlockText", &UnlockPanel::UnlockText)
        .Field("nextUnlockText", &UnlockPanel::nextUnlockText);
}

// Takes in more than the panels: the focus listener, the shop screen with its cells, and the toast
// are registered here too.
void RegisterPanels() {
    // Pairs each word with its value explicitly, so reordering the enumeration does not change
    // what a word means. A value added to it later has no word until a pair is added here.
    ComponentRegistry::RegisterEnum<UpgradeBtnStatus>({{"Upgrade", UpgradeBtnStatus::Upgrade},
                                                       {"AdFree", UpgradeBtnStatus::AdFree},
                                                       {"Max", UpgradeBtnStatus::Max}});
    ComponentRegistry::Register<UpgradeButton>("UpgradeButton")
        .Field("upgradeStatus", &UpgradeButton::upgradeStatus)
        .Field("adFreeStatus", &UpgradeButton::adFreeStatus)
        .Field("MaxStatus", &UpgradeButton::MaxStatus)
        .Field("upgradeTip", &UpgradeButton::upgradeTip)
        .Field("levelText", &UpgradeButton::levelText)
        .Field("costText", &UpgradeButton::costText);
    ComponentRegistry::Register<UpgradePanel>("UpgradePanel")
        .Field("countBtn", &UpgradePanel::countBtn)
        .Field("attackBtn", &UpgradePanel::attackBtn)
        .Field("offlineBtn", &UpgradePanel::offlineBtn)
        .Field("clickFx", &UpgradePanel::clickFx);
    // Bound through the free function, with the class given as the template argument, so this
    // operation is missing from the chain above; look for both forms when searching for what a
    // control can call.
    RegisterOperation<UpgradePanel>("UpgradeBtnOnClick", &UpgradePanel::UpgradeBtnOnClick);
    // PlayUI itself was registered earlier, by RegisterDisplay, which runs before this group.
    RegisterOperation<PlayUI>("TestHapticsFeedback", &PlayUI::TestHapticsFeedback);
    // The plain and the advertisement gain each have a button field and a click method. The field
    // lets the panel refer to the button; the method is what a control can name, and neither
    // registration connects the two.
    ComponentRegistry::Register<OfflinePanel>("OfflinePanel")
        .Field("gainBtn", &OfflinePanel::gainBtn)
        .Field("adGainBtn", &OfflinePanel::adGainBtn)
        .Field("timeText", &OfflinePanel::timeText)
        .Field("bonusText", &OfflinePanel::bonusText)
        .Field("btnText", &OfflinePanel::btnText)
        .Field("adsBtnText", &OfflinePanel::adsBtnText)
        .Field("panel", &OfflinePanel::panel)
        .Method("GainBtnOnClick", &OfflinePanel::GainBtnOnClick)
        .Method("AdGainBtnOnClick", &OfflinePanel::AdGainBtnOnClick);
    // Only the name is registered: a layout can place this component but has nothing to set on it.
    ComponentRegistry::Register<ApplicationFocusListener>("ApplicationFocusListener");
    // `IsOn` reads like a question but is registered as a field, so it is a stored value that a
    // layout can set.
    ComponentRegistry::Register<Switch>("Switch")
        .Field("spOnBg", &Switch::spOnBg)
        .Field("spOffBg", &Switch::spOffBg)
        .Field("spOnIcon", &Switch::spOnIcon)
        .Field("spOffIcon", &Switch::spOffIcon)
        .Field("btnIcon", &Switch::btnIcon)
        .Field("IsOn", &Switch::IsOn);
    // `Show` and `Hide` are also keys of Progress. Each pair is bound in its own class's chain, so
    // the same word leads to a different member for each component.
    ComponentRegistry::Register<SettingsUI>("SettingsUI")
        .Field("audioSwitch", &SettingsUI::audioSwitch)
        .Field("hapticsSwitch", &SettingsUI::hapticsSwitch)
        .Field("bgMask", &SettingsUI::bgMask)
        .Field("links", &SettingsUI::links)
        .Method("Show", &SettingsUI::Show)
        .Method("Hide", &SettingsUI::Hide)
        .Method("ToggleAudio", &SettingsUI::ToggleAudio)
        .Method("ToggleHaptics", &SettingsUI::ToggleHaptics)
        .Method("PrivacyPolicyBtnOnClick", &SettingsUI::PrivacyPolicyBtnOnClick)
        .Method("UserTermsBtnOnClick", &SettingsUI::UserTermsBtnOnClick);
    // TapLook has no key: it needs a cell index, which a layout does not supply, so what a control
    // can name is the cell's own Tap. A `columns` value below 1 is treated as 1 when the grid is
    // built.
    ComponentRegistry::Register<ShopScreen>("ShopScreen")
        .Field("grid", &ShopScreen::grid)
        .Field("cellPrefab", &ShopScreen::cellPrefab)
        .Field("columns", &ShopScreen::columns)
        .Field("cellGap", &ShopScreen::cellGap)
        .Field("coinText", &ShopScreen::coinText)
        .Field("previewFigures", &ShopScreen::previewFigures)
        .Field("closedNotice", &ShopScreen::closedNotice)
        .Field("toastSeconds", &ShopScreen::toastSeconds)
        .Method("BackToPlay", &ShopScreen::BackToPlay);
    // The cell's `screen` and `index` are left out on purpose of wiring: ShopScreen sets both on
    // each copy it makes, since neither is known when the template is written.
    ComponentRegistry::Register<LookCell>("LookCell")
        .Field("swatch", &LookCell::swatch)
        .Field("icon", &LookCell::icon)
        .Field("frame", &LookCell::frame)
        .Field("nameText", &LookCell::nameText)
        .Field("priceGroup", &LookCell::priceGroup)
        .Field("priceText", &LookCell::priceText)
        .Field("lockIcon", &LookCell::lockIcon)
        .Field("stateText", &LookCell::stateText)
        .Field("priceColor", &LookCell::priceColor)
        .Field("tooDearColor", &LookCell::tooDearColor)
        .Method("Tap", &LookCell::Tap);
    // `fadeDuration` belongs to the toast itself; the time that the shop passes to
    // ToastManager::Show is its own `toastSeconds`.
    ComponentRegistry::Register<Toast>("Toast")
        .Field("fadeDuration", &Toast::fadeDuration)
        .Field("cg", &Toast::cg)
        .Field("toastText", &Toast::toastText);
}

// Both enumerations are given their words before UIAnimation registers the fields that hold them.
void RegisterAnimation() {
    // The misspelt `LocalPositon` is the key as well as the enumerator.
    ComponentRegistry::RegisterEnum<AnimationType>({{"Position", AnimationType::Position},
                                                    {"LocalPositon", AnimationType::LocalPositon},
                                                    {"LocalScale", AnimationType::LocalScale},
                                                    {"Rotation", AnimationType::Rotation},
                                                    {"Alpha", AnimationType::Alpha}});
    ComponentRegistry::RegisterEnum<AnimationMoveType>({{"Clamp", AnimationMoveType::Clamp},
                                                        {"PingPong", AnimationMoveType::PingPong},
                                                        {"Loop", AnimationMoveType::Loop}});
    // `localInitialV3` has no key because Awake overwrites it with the object's own local
    // position, so a value from a layout would be lost. Of the two ways to start a show,
    // ShowAnimation is the one with a key, and it does nothing while the object is inactive.
    // `delay` and `delayTime` are accepted but have no effect.
    ComponentRegistry::Register<UIAnimation>("UIAnimation")
        .Field("animationCurveShow", &UIAnimation::animationCurveShow)
        .Field("animationCurveHide", &UIAnimation::animationCurveHide)
        .Field("animationType", &UIAnimation::animationType)
        .Field("animationMoveType", &UIAnimation::animationMoveType)
        .Field("initialV3", &UIAnimation::initialV3)
        .Field("targetV3", &UIAnimation::targetV3)
        .Field("initialAlpha", &UIAnimation::initialAlpha)
        .Field("targetAlpha", &UIAnimation::targetAlpha)
        .Field("enable", &UIAnimation::enable)
        .Field("delay", &UIAnimation::delay)
        .Field("delayTime", &UIAnimation::delayTime)
        .Method("ShowAnimation", &UIAnimation::ShowAnimation)
        .Method("HideUI", &UIAnimation::HideUI);
}

// GameManager is registered under one name from two places, which relies on the second
// registration adding to the first.
void RegisterManagerInterface() {
    // AddLevelBtn and ReduceLevelBtn are methods despite their endings, while `coinsBtn` is a
    // field. `stipLevelText` and `SlierUpdate` are spelt in the keys as in the class.
    ComponentRegistry::Register<GMPanel>("GMPanel")
        .Field("stipLevelText", &GMPanel::stipLevelText)
        .Field("ShowDecimalbtnText", &GMPanel::ShowDecimalbtnText)
        .Field("currentSlider", &GMPanel::currentSlider)
        .Field("coinsBtn", &GMPanel::coinsBtn)
        .Method("ShowPanel", &GMPanel::ShowPanel)
        .Method("HidePanel", &GMPanel::HidePanel)
        .Method("SlierUpdate", &GMPanel::SlierUpdate)
        .Method("AddLevelBtn", &GMPanel::AddLevelBtn)
        .Method("ReduceLevelBtn", &GMPanel::ReduceLevelBtn)
        .Method("StipLevelBtnOnClick", &GMPanel::StipLevelBtnOnClick)
        .Method("GainCoinsBtnOnClick", &GMPanel::GainCoinsBtnOnClick)
        .Method("AddRoleBtnOnClick", &GMPanel::AddRoleBtnOnClick)
        .Method("ShowDecimalBtnOnClick", &GMPanel::ShowDecimalBtnOnClick);
    // The flow layer registers the manager itself; these are its interface fields and controls.
    ComponentRegistry::Register<GameManager>("GameManager")
        .Field("settingsUI", &GameManager::settingsUI)
        .Field("playUI", &GameManager::playUI)
        .Field("resultUI", &GameManager::resultUI)
        .Field("offlineUI", &GameManager::offlineUI)
        .Field("gmUI", &GameManager::gmUI)
        .Field("developerControls", &GameManager::developerControls)
        .Field("toastUI", &GameManager::toastUI)
        .Field("flyCoinPrefab", &GameManager::flyCoinPrefab)
        .Method("ShowSettings", &GameManager::ShowSettings)
        .Method("GoToShopScene", &GameManager::GoToShopScene)
        .Method("GMBtnOnClick", &GameManager::GMBtnOnClick)
        .Method("ReloadLevel", &GameManager::ReloadLevel);
}

} // namespace

// Has to run before a template or scene that uses these names is loaded. RegisterDisplay stays
// ahead of RegisterPanels, so PlayUI is registered by the time its extra operation is bound.
void RegisterUIComponents() {
    RegisterDisplay();
    RegisterResult();
    RegisterPanels();
    RegisterAnimation();
    RegisterManagerInterface();
}
