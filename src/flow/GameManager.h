// The one controller of a play scene: level selection and set-up, the game phase, the finger on the
// screen and the virtual stick, the balance, the vibration when members are lost, and the move to
// the next level or a retry by reloading the scene. Lives for one play scene; `instance()` is the
// manager of the current one.
#pragma once

#include "data/ConfigRecords.h"
#include "flow/UserInput.h"
#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <memory>

class PlayerGroupControl;

enum class GamePhase : int32_t { Prepare = 0, Start = 1, Play = 2, GameOver = 3, DoNothing = 4 };

class GameManager : public platform::Component {
public:
    // The live manager of the current play scene, or nullptr.
    static GameManager* instance();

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
    void AddMoney(int amount);
    void UseMoney(int amount);
    // One vibration, at most every shakeDuration seconds, when haptics are on.
    void EquipmentShake();

    void ControlStart(platform::Vector2 pos);
    void ControlMove(platform::Vector2 pos);
    void ControlStationary(platform::Vector2 pos) { ControlMove(pos); }
    void ControlEnd(platform::Vector2 pos);
    void RockerMove();
    float GetRockerValue() const { return m_fRockerValue; }
    platform::Vector2 GetRockerDirection() const { return m_vRockerDirection; }
};
