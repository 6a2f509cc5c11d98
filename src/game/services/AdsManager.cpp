#include "services/AdsManager.h"

#include "data/DataCenter.h"
#include "data/G.h"
#include "kit/GameHost.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Time.h"
#include "platform/object/Application.h"
#include "platform/object/GameObject.h"
#include "platform/util/Log.h"
#include "platform/util/NumberFormat.h"
#include "services/ServiceSettings.h"
#include "services/ServiceToast.h"

using namespace platform;

namespace {

constexpr const char* kNoAdsToast = "No ADs. Try again later.";
constexpr float kNoAdsToastSeconds = 1;

struct AdsManagerState {
    Ref<AdsManager> live;
    std::vector<std::function<void()>> successCallback;
};

AdsManagerState& State() {
    return Application::Current().Get<AdsManagerState>();
}

// The interstitial's messages, which the banner shares.
AdEvents InterstitialLogLines() {
    AdEvents e;
    e.loaded = [] { Log::Info("HandleAdLoaded event received"); };
    e.failedToLoad = [](const std::string& message) {
        Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    };
    e.opening = [] {
        Log::Info("HandleAdOpened event received");
        Time::SetTimeScale(0);
    };
    e.closed = [] {
        Log::Info("HandleAdClosed event received");
        Time::SetTimeScale(1);
    };
    e.leavingApplication = [] { Log::Info("HandleAdLeavingApplication event received"); };
    return e;
}

// Then runs `extra` after the shared part of the handler.
void Append(std::function<void()>& handler, std::function<void()> extra) {
    handler = [first = std::move(handler), extra = std::move(extra)] {
        first();
        extra();
    };
}

} // namespace

std::vector<std::function<void()>>& AdsManager::successCallback() {
    return State().successCallback;
}

void AdsManager::Awake() {
    AdsManagerState& state = State();
    if (state.live && state.live.get() != this) {
        gameObject()->SetActive(false); // out of sight of SDKManager's search by name
        Destroy(gameObject());
        return;
    }
    state.live = this;
    G::dc().Load();
    DontDestroyOnLoad(gameObject());
    const ServiceSettings& settings = ServiceSettings::Current();
    rewardedAdId = settings.rewardedAdId;
    interstitialAdId = settings.interstitialAdId;
    bannerViewAdId = settings.bannerViewAdId;
}

void AdsManager::Start() {
    if (State().live.get() != this) return;
    aimInterstitialAdTime = static_cast<float>(G::dc().gd.adsConfig.nextLevelSafeDuration);
    InterstitialLevel = G::dc().gd.adsConfig.interstitialLevel;
}

void AdsManager::OnDestroy() {
    // No event may reach a manager that is gone.
    rewardedAd.reset();
    interstitial.reset();
    bannerView.reset();
}

void AdsManager::InitAd() {
    AdNetwork::Current().SetTestDeviceIds({ServiceSettings::Current().testDeviceId});
    CreateAndLoadRewardedAd(rewardedAdId);
    CreateAndLoadInterstitialAd(interstitialAdId);
    CreateAndLoadBannerAd(bannerViewAdId);
}

void AdsManager::CreateAndLoadRewardedAd(const std::string& id) {
    AdEvents e;
    e.loaded = [] { Log::Info("HandleRewardedAdLoaded event received"); };
    e.failedToLoad = [](const std::string& message) {
        Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    };
    e.opening = [] {
        Log::Info("HandleRewardedAdOpening event received");
        Time::SetTimeScale(0);
    };
    e.failedToShow = [](const std::string& message) {
        Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    };
    e.rewardEarned = [this](const AdReward& reward) {
        Log::Info("HandleRewardedAdRewarded event received for " +
                  FormatPlain(static_cast<float>(reward.amount)) + " " + reward.type);
        isSuccessCallback = true;
    };
    e.closed = [this] {
        Log::Info("HandleRewardedAdClosed event received");
        Time::SetTimeScale(1);
        rewardedClosed_ = true;
    };
    rewardedAd = std::make_unique<Advertisement>(AdFormat::Rewarded, id, std::move(e));
    rewardedAd->LoadAd();
}

void AdsManager::CreateAndLoadInterstitialAd(const std::string& id) {
    AdEvents e = InterstitialLogLines();
    Append(e.closed, [this] {
        isSuccessCallback = true;
        interstitialClosed_ = true;
    });
    interstitial = std::make_unique<Advertisement>(AdFormat::Interstitial, id, std::move(e));
    interstitial->LoadAd();
}

void AdsManager::CreateAndLoadBannerAd(const std::string& id) {
    // An adaptive banner, as wide as the portrait screen.
    AdNetwork::Current().SetScreenSize(Screen::width(), Screen::height());
    AdEvents e = InterstitialLogLines();
    // A tap on the banner opens its page: the game pauses and reports the tap.
    Append(e.opening, [this] { bannerOpened_ = true; });
    bannerView = std::make_unique<Advertisement>(AdFormat::Banner, id, std::move(e));
    bannerView->LoadAd();
}

bool AdsManager::ShowSpecialHeartReward() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return true;
    }
    isPlayFail = true;
    return false;
}

bool AdsManager::ShowInterstitialAd(bool isReckon) {
    if (!interstitial || !interstitial->IsLoaded()) return false;
    if (!isReckon) {
        interstitial->Show();
        return true;
    }
    // The level threshold is tested here as well as on the clock: with no safe time the clock is
    // always due, and would otherwise show interstitials at the first levels too.
    if (!AboveInterstitialLevel() || aimInterstitialAdTime > InterstitialAdTime) return false;
    interstitial->Show();
    InterstitialAdTime = 0;
    return true;
}

bool AdsManager::AboveInterstitialLevel() const {
    return InterstitialLevel < PlayerPrefs::GetInt(G::LEVEL, 1);
}

void AdsManager::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void AdsManager::DestroyBanner() {
    if (bannerView) bannerView->Hide();
}

void AdsManager::Update() {
    // The network runs on real time, so that an advertisement plays while the game is paused; the
    // events due by now arrive here, on its worker thread, before this step goes on.
    AdNetwork::Current().Advance(Time::unscaledDeltaTime());
    // The banner spans the screen's width: a resized window lays it out again.
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) {
        screenWidth_ = Screen::width();
        screenHeight_ = Screen::height();
        AdNetwork::Current().SetScreenSize(screenWidth_, screenHeight_);
    }
    if (initCompleted_.exchange(false)) InitAd();
    if (rewardedClosed_.exchange(false)) CreateAndLoadRewardedAd(rewardedAdId);
    if (interstitialClosed_.exchange(false)) CreateAndLoadInterstitialAd(interstitialAdId);
    if (bannerOpened_.exchange(false))
        if (GameHost* host = GameHost::instance()) host->BannerAdsMessage();

    if (isSuccessCallback.exchange(false)) RunSuccessCallbacks();
    // The timer first: the level is a read of the store, not for every frame.
    if (aimInterstitialAdTime >= InterstitialAdTime && AboveInterstitialLevel())
        InterstitialAdTime += Time::deltaTime();
    if (isPlayFail) {
        ServiceToast::Show(kNoAdsToast, kNoAdsToastSeconds);
        isPlayFail = false;
    }
}

void AdsManager::RunSuccessCallbacks() {
    // Actions added while these run are dropped with them, as the list is emptied afterwards.
    const auto actions = successCallback();
    for (const auto& action : actions)
        if (action) action();
    successCallback().clear();
}
