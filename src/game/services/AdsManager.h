// The game's side of the advertising network: owns the rewarded, interstitial and banner
// advertisements, loads and reloads them, paces the interstitials on a game-time clock and hands an
// advertisement's completion to the screen that asked for it. Application lifetime: created in the
// start-up scene, kept across scene loads (a copy in a reloaded scene removes itself), reached
// through SDKManager::Ads().
//
// The network's events arrive on its worker thread; their handlers only log, set the time scale and
// set flags. Everything else (rewards, continuations, reloads, the toast, the banner's analytics
// event) runs in Update on the main thread.
#pragma once

#include "platform/object/Component.h"
#include "platform/sdk/AdNetwork.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AdsManager : public platform::Component {
public:
    // What to run when the current advertisement completes, in the order added. A rewarded request
    // replaces the list (`successCallback() = {action}`); an interstitial continuation is added
    // (`successCallback().push_back(action)`). Emptied after it runs.
    static std::vector<std::function<void()>>& successCallback();

    std::atomic<bool> isSuccessCallback{false};
    bool isPlayFail = false;
    float aimInterstitialAdTime = 30;
    float InterstitialAdTime = 0;
    int InterstitialLevel = 1;
    std::unique_ptr<platform::Advertisement> rewardedAd, interstitial, bannerView;
    std::string rewardedAdId, interstitialAdId, bannerViewAdId;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The network's initialisation completed (called on its worker thread): InitAd runs next frame step.
    void OnSdkInitialized() { initCompleted_ = true; }
    void InitAd();
    bool ShowSpecialHeartReward();
    bool ShowInterstitialAd(bool isReckon);
    void ShowBanner();
    void DestroyBanner();

    void CreateAndLoadRewardedAd(const std::string& id);
    void CreateAndLoadInterstitialAd(const std::string& id);
    void CreateAndLoadBannerAd(const std::string& id);

private:
    void RunSuccessCallbacks();
    bool AboveInterstitialLevel() const;
    int screenWidth_ = 0, screenHeight_ = 0; // the screen the banner was last laid out for

    std::atomic<bool> initCompleted_{false};
    std::atomic<bool> rewardedClosed_{false};
    std::atomic<bool> interstitialClosed_{false};
    std::atomic<bool> bannerOpened_{false};
};
