// The one controller of a play scene: level selection and set-up, the game phase, the finger on the
// screen and the virtual stick, the balance, the vibration when members are lost, and the move to
// the next level or a retry by reloading the scene. Lives for one play scene; `instance()` is the
// manager of the current one.
#pragma once

#include "data/ConfigRecords.h"
#include "flow/UserInput.h"
#include "kit/GameHost.h"
#include "kit/OfflineOffer.h"
#include "kit/PlayDisplay.h"
#include "kit/ResultDisplay.h"
#include "kit/SettingsDisplay.h"
#include "kit/ToastDisplay.h"
#include "platform/frame/Routine.h"
#include "platform/object/Component.h"
#include "platform/object/InterfaceRef.h"
#include "platform/scene/Prefab.h"
#include "platform/util/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GMPanel;
class PlayerGroupControl;

enum class GamePhase : int32_t { Prepare = 0, Start = 1, Play = 2, GameOver = 3, DoNothing = 4 };

class GameManager : public platform::Component, public GameHost {
public:
    // The live manager of the current play scene, or nullptr.
    static GameManager* instance();

    // The interface of the play scene, set in its layout.
    platform::InterfaceRef<SettingsDisplay> settingsUI;
    platform::InterfaceRef<PlayDisplay> playUI;
    platform::InterfaceRef<ResultDisplay> resultUI;
    platform::InterfaceRef<OfflineOffer> offlineUI;
    platform::Ref<GMPanel> gmUI;
    // The developer button and read-outs: shown only in a developer's run (`throng --dev`).
    std::vector<platform::Ref<platform::GameObject>> developerControls;
    platform::InterfaceRef<ToastDisplay> toastUI;
    std::shared_ptr<const platform::Prefab> flyCoinPrefab; // its root carries a FlyCoin

    GamePhase gp = GamePhase::Prepare;
    std::unique_ptr<UserInput> userInput;
    LevelData curLevelData;
    int curLevel = 0;
    platform::Ref<PlayerGroupControl> playerGroup;
    bool isMaskUI = false;
    int currentID = 0;
    bool isShake = false;
    float shakeTimer = 0;
    float shakeDuration = 0.1f;
    bool isHapticsOn = false;
    float m_fMaxRaduis = 0, m_fMinRaduis = 0, m_fRockerValue = 0;
    platform::Vector2 m_vStartPoint{0, 0}, m_vCurrentPonit{0, 0}, m_vRockerDirection{0, 0}, startpos{0, 0};

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void GameStart();
    void NextLevel();
    void ReloadLevel() { LoadScene(); }
    // Loads the active scene again: a level is always played in a fresh play scene.
    void LoadScene();
    void AddLevel();
    void ShowResult(bool isSuccess, int playerCount, int enermyCount);
    const LevelData& CurrentLevelData() const { return curLevelData; }

    // Level selection (GameManagerLevels.cpp).
    void InitGameData();
    int GetMapDataID();
    int GetRandomMapDataID();
    void RecordId(int curID);
    void GameOver() { gp = GamePhase::GameOver; }
    // Balance changes are saved at once.
    void AddMoney(int amount) override;
    void UseMoney(int amount);
    // One vibration, at most every shakeDuration seconds, when haptics are on.
    void EquipmentShake() override;
    bool IsHapticsOn() const override { return isHapticsOn; }
    PlayDisplay* Display() const override { return playUI.get(); }

    // The interface (GameManagerInterface.cpp).
    void PickCoins(int count) override;
    // `count` coin icons fly from around startPos (world, screen pixels) to the balance icon in
    // FLY_COINS_DURATION; 0.1 s after the balance pops, `amount` is added and saved once.
    void FlyCoins(int amount, int count, platform::Vector3 startPos);
    void ShowUpgradeUI();
    void HideUpgradeUI();
    void ShowSettings();
    void GoToShopScene();
    void GMBtnOnClick();
    // Pays for the time away when the level allows (offline panel), or opens the upgrade panel.
    void OfflineBonus();
    // Keeps the offline stamp at the clock while the game runs (every few seconds of real time) and
    // when it loses focus, so that time spent playing is never paid as time away.
    void StampPlayTime(float unscaledDelta);
    void StampOfflineTime();
    // Analytics reports (GameManagerReports.cpp).
    void BannerAdsMessage() override;
    void RewardAdsMessage(const std::string& upragdeType, int uprgadelevel);
    void RewardAdsMessage(const std::string& doubleType);
    void InterstitialAdsMessage(const std::string& type);
    void LevelAchievedMessage();
    void LevelResultMessage(bool isSuccess);

    void ControlStart(platform::Vector2 pos);
    void ControlMove(platform::Vector2 pos);
    void ControlStationary(platform::Vector2 pos) { ControlMove(pos); }
    void ControlEnd(platform::Vector2 pos);
    void RockerMove();
    float GetRockerValue() const { return m_fRockerValue; }
    platform::Vector2 GetRockerDirection() const { return m_vRockerDirection; }

private:
    platform::Routine FlyCoinsRoutine(int amount, int count, platform::Vector3 startPos);
    // The display's UpdateUI: balance, level caption, upgrade buttons.
    void RefreshDisplay();

    int64_t heldStamp = 0; // the offline stamp as last read or written
    float sinceStamp = 0;  // real seconds since it was written
};
