// The plain records of the "game_data" document. Field names are the document's keys; the records
// are built by each load of the configuration and never written back.
#pragma once

#include <string>
#include <vector>

struct LevelData {
    int id = 0;
    int mapId = 0; // negative: the map is chosen at random
};

struct MapData {
    int id = 0;
    std::string mapName;            // layout loaded from "Level/" + mapName
    std::vector<int> multipleDoors; // multiplier of each door, in layout order
    std::vector<int> enermyGroups;  // member count of each enemy crowd, in layout order
};

struct BossData {
    int id = 0; // informational: bosses are looked up by position
    float HP = 0;
};

struct UpgradeCount {
    int level = 0;
    int num = 0;  // crowd members at the start of a level
    int cost = 0; // coins for the next level
};

struct UpgradeAttack {
    int level = 0;
    float atk = 0;
    int cost = 0;
};

struct UpgradeEarn {
    int level = 0;
    int gain = 0; // coins per offline minute; 0 or less pays nothing
    int cost = 0;
};

struct AdsConfig {
    // Kept from the document; nothing reads these four.
    int masterSwitch = 0;
    std::vector<int> retryAdSeq;
    int retryAdPeriod = 0;
    int noNextLevelAdsDays = 0;

    int nextLevelSafeDuration = 0; // seconds of pacing clock before a paced interstitial
    int interstitialLevel = 0;     // the pacing clock runs only above this stored level
};

// Coins for winning level n: min(L, nearest integer to A*n^2 + B*n + C).
struct RewardConfig {
    int L = 0;
    float A = 0;
    float B = 0;
    float C = 0;
};

struct UserConfig {
    int startRecordLevel = 0; // first level id the random choice may pick
    int frontLevelCount = 0;  // recently played ids kept out of the random choice
};

struct UnlockData {
    int id = 0;       // ids run 1, 2, 3 ... in unlock order
    std::string name; // icon at "UI/office_icon/" + name
    int unlockLevel = 0;
};
