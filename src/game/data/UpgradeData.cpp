/*
 * Each getter passes its own table and the level to ClampedEntry and returns a copy, so callers
 * may keep the entry.
 */
#include "data/UpgradeData.h"

#include "data/TableLookup.h"

UpgradeCount UpgradeData::GetUpgradeCountData(int level) const {
    return ClampedEntry(upgradeCountLevels, level);
}

UpgradeAttack UpgradeData::GetUpgradeAttackData(int level) const {
    return ClampedEntry(upgradeAttackLevels, level);
}

UpgradeEarn UpgradeData::GetUpgradeEarnData(int level) const {
    return ClampedEntry(upgradeEarnLevels, level);
}
