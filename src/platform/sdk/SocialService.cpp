/*
 * Forwards app events to AnalyticsLog once Init has succeeded and drops them silently otherwise.
 */
#include "platform/sdk/SocialService.h"

#include "platform/object/Application.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/SdkSettings.h"

namespace platform {

SocialService& SocialService::Current() {
    return Application::Current().Get<SocialService>();
}

void SocialService::Init(std::function<void()> onInitComplete) {
    // Set before the callback, which may therefore log events itself. The callback runs after a
    // failure too, so callers must ask IsInitialized for the outcome.
    initialized_ = SdkSettings::Load().social.initSucceeds;
    if (onInitComplete) onInitComplete();
}

void SocialService::ActivateApp() {
    if (initialized_) AnalyticsLog::Current().Append({"social", kActivateAppEvent, {}, std::nullopt});
}

void SocialService::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                const std::map<std::string, std::string>& params) {
    if (initialized_) AnalyticsLog::Current().Append({"social", name, params, valueToSum});
}

} // namespace platform
