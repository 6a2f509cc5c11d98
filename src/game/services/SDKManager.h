// Start-up of the phone's advertising and social SDKs, and the way to the one advertisement manager
// (SDKManager::Ads()). Static; its state belongs to the current application.
#pragma once

#include <string>
#include <vector>

class AdsManager;

class SDKManager {
public:
    SDKManager() = delete;

    // The advertisement manager found by InitAdMobSDK, or nullptr.
    static AdsManager* Ads();

    static void InitAdMobSDK();
    static void FBInit();
    static void InitCallback();
    // "fb_mobile_level_achieved" with "fb_level" = level, when the social SDK is initialised.
    static void LogAchievedLevelEvent(const std::string& level);
    // ParameterNameAndValue holds name, value, name, value ...; an event with none is not sent.
    static void LogDesignEvent(const std::string& EventName,
                               const std::vector<std::string>& ParameterNameAndValue);
};
