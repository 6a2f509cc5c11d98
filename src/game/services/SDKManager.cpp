/*
 * Starts the advertising and social SDKs and sends game events to the social one. InitAdMobSDK
 * finds the advertisement manager by object name, keeps it in application state for Ads, and
 * passes the network's completion on to it. FBInit activates the app at once, or through
 * InitCallback when the SDK still has to be initialised.
 */
#include "services/SDKManager.h"

#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/SocialService.h"
#include "platform/util/Log.h"
#include "services/AdsManager.h"
#include "services/ServiceSettings.h"

#include <map>

using namespace platform;

namespace {
struct SdkManagerState {
    Ref<AdsManager> ads;
};
} // namespace

AdsManager* SDKManager::Ads() {
    return Application::Current().Get<SdkManagerState>().ads.get();
}

void SDKManager::InitAdMobSDK() {
    AdNetwork& network = AdNetwork::Current();
    network.SetMediationConsent(ServiceSettings::Current().consentAdapter, true);
    GameObject* object = GameObject::Find("AdsManager");
    AdsManager* ads = object ? object->GetComponent<AdsManager>() : nullptr;
    if (!ads) {
        Log::Error("AdsManager is NULL!!");
        return;
    }
    // Stored before Initialize, so Ads already answers when the completion arrives.
    Application::Current().Get<SdkManagerState>().ads = ads;
    // Completion comes later on the network's worker thread, so the callback holds a Ref and tests
    // it in case the manager is gone by then.
    network.Initialize([ref = Ref<AdsManager>(ads)] {
        if (AdsManager* manager = ref.get()) manager->OnSdkInitialized();
    });
}

void SDKManager::FBInit() {
    SocialService& social = SocialService::Current();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        social.Init(InitCallback);
}

void SDKManager::InitCallback() {
    SocialService& social = SocialService::Current();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        Log::Warning("Failed to initialise the social SDK");
}

void SDKManager::LogAchievedLevelEvent(const std::string& level) {
    SocialService& social = SocialService::Current();
    if (social.IsInitialized())
        social.LogAppEvent("fb_mobile_level_achieved", std::nullopt, {{"fb_level", level}});
}

void SDKManager::LogDesignEvent(const std::string& EventName,
                                const std::vector<std::string>& ParameterNameAndValue) {
    if (ParameterNameAndValue.empty()) return;
    // Only the trailing name is dropped: "a", "1", "b" logs an error and still sends a = 1, and a
    // lone name sends the event without parameters.
    if (ParameterNameAndValue.size() % 2 != 0)
        Log::Error("LogDesignEvent " + EventName + ": parameter '" + ParameterNameAndValue.back() +
                   "' has no value and is left out");
    // A name given twice keeps its last value.
    std::map<std::string, std::string> parameters;
    for (size_t i = 0; i + 1 < ParameterNameAndValue.size(); i += 2)
        parameters[ParameterNameAndValue[i]] = ParameterNameAndValue[i + 1];
    SocialService::Current().LogAppEvent(EventName, std::nullopt, parameters);
}
