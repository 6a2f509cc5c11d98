// The root of a level layout: connects its crowd (and, to come, its doors, enemy crowds, boss and
// chest) with the configuration and the game manager, and judges the end of the level.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

class BossTarget;
class PlayerGroupControl;

class LevelControl : public platform::Component {
public:
    platform::Ref<platform::GameObject> celebrate;
    platform::Ref<PlayerGroupControl> player;
    bool isSuccess = false;
    int finalPlayerCount = 1;
    int finalEnermyCount = 0;
    bool isRecordFinalCount = false;
    bool isShowResult = false;
    platform::Ref<BossTarget> boss;

    void Awake() override;
    void Start() override;

    void GameStart();
    // The boss died: the victory show, then the result.
    void Victory();
    // Defeat, once, when the crowd is gone while the boss lives.
    void JudeJugeVictoryOrDefeat();
    void RecordFightCount();
    void UpdatePlayerGroup();
    void AddRole();
    void ShowChest();
    void Celebrate_();
    void ShowResult_();
};
