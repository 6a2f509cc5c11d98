// The three upgrade tables of the configuration. Entry k is upgrade level k (1-based); a level past
// the end of a table gets its last entry. The owned levels themselves live in the preferences store.
#pragma once

#include "data/ConfigRecords.h"

#include <vector>

struct UpgradeData {
    int startLevel = 0;      // the upgrade panel and offline earnings appear above this level
    int offlineMaxValue = 0; // most offline minutes paid
    std::vector<UpgradeCount> upgradeCountLevels;
    std::vector<UpgradeAttack> upgradeAttackLevels;
    std::vector<UpgradeEarn> upgradeEarnLevels;

    int CountLevels() const { return static_cast<int>(upgradeCountLevels.size()); }
    int AttackLevels() const { return static_cast<int>(upgradeAttackLevels.size()); }
    int EarnLevels() const { return static_cast<int>(upgradeEarnLevels.size()); }

    // Levels below 1 get the first entry; an empty table gives a zero entry.
    UpgradeCount GetUpgradeCountData(int level) const;
    UpgradeAttack GetUpgradeAttackData(int level) const;
    UpgradeEarn GetUpgradeEarnData(int level) const;
};
