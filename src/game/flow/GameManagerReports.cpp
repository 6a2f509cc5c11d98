// The game manager's analytics reports, each sent with the level being played.
#include "flow/GameManager.h"

#include "data/G.h"
#include "platform/sdk/AttributionService.h"
#include "services/SDKManager.h"

#include <map>

namespace {

// To the attribution service ("af_level" and `extra`), then to the social service ("fb_level").
void Report(const std::string& name, int curLevel, std::map<std::string, std::string> extra = {}) {
    const std::string level = std::to_string(curLevel);
    extra["af_level"] = level;
    platform::AttributionService::Current().SendEvent(name, extra);
    SDKManager::LogDesignEvent(name, {"fb_level", level});
}

std::string Joined(std::string_view stem, const std::string& suffix) {
    return std::string(stem) + "_" + suffix;
}

} // namespace

void GameManager::LevelAchievedMessage() {
    // This one reaches the social service first, with its own event and level text.
    const std::string level = std::to_string(curLevel);
    SDKManager::LogAchievedLevelEvent("Level " + level);
    platform::AttributionService::Current().SendEvent("af_level_achieved", {{"af_level", level}});
}

void GameManager::LevelResultMessage(bool isSuccess) {
    Report(isSuccess ? "LevelComplete" : "LevelFail", curLevel);
}

void GameManager::BannerAdsMessage() {
    Report(std::string(G::BANNER_ADS), curLevel);
}

void GameManager::RewardAdsMessage(const std::string& upragdeType, int uprgadelevel) {
    Report(Joined(G::REWARDE_ADS, upragdeType), curLevel, {{"UpgradeLevel", std::to_string(uprgadelevel)}});
}

void GameManager::RewardAdsMessage(const std::string& doubleType) {
    Report(Joined(G::REWARDE_ADS, doubleType), curLevel);
}

void GameManager::InterstitialAdsMessage(const std::string& type) {
    Report(Joined(G::INTERSTITIAL_ADS, type), curLevel);
}
