// Stand-in for the social network's app-event service: initialised once (the settings say whether
// it succeeds), told of application activations, and sent app events (name, optional value to sum,
// parameters). Events before initialisation are dropped, as the real service does. Application
// lifetime.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

class SocialService {
public:
    // The activation is recorded as an app event of this name.
    static constexpr const char* kActivateAppEvent = "activate_app";

    static SocialService& Current();

    // Completes at once (on the calling thread), successful or not per SdkSettings.
    void Init(std::function<void()> onInitComplete);
    bool IsInitialized() const { return initialized_; }
    void ActivateApp();
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const std::map<std::string, std::string>& params);

private:
    bool initialized_ = false;
};

} // namespace platform
