// The one seam between the interface and the advertisement manager. The result screen, the upgrade
// panel and the offline panel ask for advertisements only through InterfaceAds::Current(), so the
// lead points it at the real manager (SDKManager.Ads) once, at start-up:
//
//   InterfaceAds::Install(std::make_shared<AdsManagerSeam>());   // forwards to AdsManager
//
// Until something is installed no advertisement is ever available: both requests answer false
// and the flows go on without one (the plain reward, no interstitial). Application lifetime.
#pragma once

#include <functional>
#include <memory>

class InterfaceAds {
public:
    virtual ~InterfaceAds() = default;

    // True when a rewarded advertisement is being shown now; false when none is ready (the manager
    // then shows its "No ADs. Try again later." toast itself).
    virtual bool ShowSpecialHeartReward() = 0;
    // True when a paced interstitial is being shown now; false when none was shown.
    virtual bool ShowInterstitialAd(bool paced) = 0;
    // The manager's shared `successCallback`: run once when the shown advertisement completes
    // (rewarded: reward earned; interstitial: closed), then cleared.
    virtual void AddSuccessCallback(std::function<void()> action) = 0;
    virtual void ReplaceSuccessCallback(std::function<void()> action) = 0;

    // The installed service of the current application; one that offers nothing when none is.
    static InterfaceAds& Current();
    static void Install(std::shared_ptr<InterfaceAds> ads);
};
