// The root of a level layout: connects its doors, enemy crowds, crowd, boss and chest with the map
// record and the game manager, starts the level, turns the finish into the boss finale, and judges
// the end: victory when the boss dies, defeat when the crowd is gone while it lives.
#pragma once

#include "data/ConfigRecords.h"
#include "kit/LevelJudge.h"
#include "platform/frame/Routine.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"

#include <vector>

class EnermyBoss;
class EnermyGroup;
class PlayerGroupControl;
class TreasureChest;

class LevelControl : public platform::Component, public LevelJudge {
public:
    platform::Ref<platform::GameObject> celebrate;
    platform::Ref<TreasureChest> chest;
    platform::Ref<PlayerGroupControl> player;
    std::vector<platform::Ref<EnermyGroup>> enermyGroup;
    bool isSuccess = false;
    int finalPlayerCount = 1;
    int finalEnermyCount = 0;
    bool isRecordFinalCount = false;
    bool isShowResult = false;
    platform::Ref<EnermyBoss> boss;

    void Awake() override;
    void Start() override;

    // Doors get their factors and enemy crowds their sizes, in layout order; the crowds then spawn.
    void InitMapData(const MapData& map);
    void GameStart();
    void StartFinallyShow();
    // The boss died: the victory show, then the result.
    void Victory() override;
    // Defeat, once, when the crowd is gone while the boss lives.
    void JudeJugeVictoryOrDefeat() override;
    void RecordFightCount() override;
    PlayerCrowd* Player() const override;
    void UpdatePlayerGroup();
    void UpdateBossValue(bool isShow);
    void AddRole();
    void ShowChest();
    void Celebrate_();
    void ShowResult_();

private:
    void InitMultipleDoor(const std::vector<int>& multiples);
    void InitEnemyGroupCount(const std::vector<int>& enermyCounts);
    platform::Routine SpawnerEnermy();
};
