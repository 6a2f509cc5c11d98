#include "app/ServiceSeams.h"

#include "flow/GameManager.h"
#include "services/AdsManager.h"
#include "services/SDKManager.h"
#include "services/ServiceToast.h"
#include "ui/InterfaceAds.h"
#include "ui/toasts/Toast.h"

#include <memory>

namespace {

// The screens' requests, forwarded to the run's advertisement manager; with none (the start-up
// scene was skipped, as tests of one screen do) nothing is ever shown.
class AdsManagerSeam final : public InterfaceAds {
public:
    bool ShowSpecialHeartReward() override {
        AdsManager* ads = SDKManager::Ads();
        return ads && ads->ShowSpecialHeartReward();
    }
    bool ShowInterstitialAd(bool paced) override {
        AdsManager* ads = SDKManager::Ads();
        return ads && ads->ShowInterstitialAd(paced);
    }
    void AddSuccessCallback(std::function<void()> action) override {
        AdsManager::successCallback().push_back(std::move(action));
    }
    void ReplaceSuccessCallback(std::function<void()> action) override {
        AdsManager::successCallback() = {std::move(action)};
    }
};

} // namespace

void ConnectInterfaceAndServices() {
    InterfaceAds::Install(std::make_shared<AdsManagerSeam>());
    ServiceToast::SetHandler([](const std::string& text, float seconds) {
        if (GameManager* manager = GameManager::instance(); manager && manager->toastUI)
            manager->toastUI->ShowToast(text, seconds);
    });
}
