/*
 * Holds the application's advertisement service in a pointer that is never null: NoAds fills it at
 * first and whenever Install is given null, so Current() can dereference it unchecked.
 */
#include "ui/InterfaceAds.h"

#include "platform/object/Application.h"

namespace {
class NoAds final : public InterfaceAds {
public:
    bool ShowSpecialHeartReward() override { return false; }
    bool ShowInterstitialAd(bool) override { return false; }
    void AddSuccessCallback(std::function<void()>) override {}
    void ReplaceSuccessCallback(std::function<void()>) override {}
};

struct InstalledAds {
    std::shared_ptr<InterfaceAds> ads = std::make_shared<NoAds>();
};
} // namespace

InterfaceAds& InterfaceAds::Current() {
    return *platform::Application::Current().Get<InstalledAds>().ads;
}

// The previous service may be destroyed here, so a reference from Current() should not be kept
// across an Install.
void InterfaceAds::Install(std::shared_ptr<InterfaceAds> ads) {
    platform::Application::Current().Get<InstalledAds>().ads =
        ads ? std::move(ads) : std::make_shared<NoAds>();
}
