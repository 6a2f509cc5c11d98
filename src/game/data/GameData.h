// The root of the "game_data" configuration with the id indexes built right after reading. One tree
// at a time, owned by the player store (DataCenter::gd) and replaced whole at every load.
#pragma once

#include "data/ConfigRecords.h"
#include "data/UpgradeData.h"

#include <map>
#include <vector>

struct GameData {
    std::vector<LevelData> levels; // position k (1-based) is level k
    AdsConfig adsConfig;
    UpgradeData upgradeData;
    std::vector<BossData> bossDatas; // position k serves level k; later levels use the last
    std::vector<MapData> mapDatas;
    RewardConfig rewardConfig;
    UserConfig userConfig;
    std::vector<UnlockData> unlock; // in unlock order

    // Not part of the document: filled by Init. A repeated id keeps the later record.
    std::map<int, LevelData> levelDict;
    std::map<int, MapData> mapDict;
    std::map<int, UnlockData> unlockDict;

    void Init();

    // By position, not by id; a level outside the table gets FakeLevelData.
    LevelData GetLevelData(int curLevel) const;
    // An empty level record (id 0, map id 0).
    LevelData FakeLevelData(int curLevel) const;
    // The boss at position min(curLevel, table length).
    BossData GetBossData(int curLevel) const;
};
