/*
 * Turns the stored upgrade level, taken as 1 when none is saved, into its gain from the upgrade
 * table.
 */
#include "kit/OfflineOffer.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/device/Prefs.h"

int OfflineOffer::GainPerMinute() {
    const int k = platform::PlayerPrefs::GetInt(G::UPGRADE_OFFLINEEARNING_LEVEL, 1);
    return G::dc().gd.upgradeData.GetUpgradeEarnData(k).gain;
}
