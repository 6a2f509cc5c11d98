/*
 * Gates attribution events behind a successful Start, then passes them to AnalyticsLog, which
 * stores them.
 */
#include "platform/sdk/AttributionService.h"

#include "platform/object/Application.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/util/Log.h"

namespace platform {

AttributionService& AttributionService::Current() {
    return Application::Current().Get<AttributionService>();
}

void AttributionService::Start(std::string devKey, std::string appId, bool debug) {
    // A refused call returns before any field changes, so a service that is already started keeps
    // its earlier key and id and goes on accepting events.
    if (devKey.empty() || appId.empty()) {
        Log::Error(
            "attribution: not started: the developer key or the application id is missing from the settings");
        return;
    }
    devKey_ = std::move(devKey);
    appId_ = std::move(appId);
    debug_ = debug;
    started_ = true;
    Log::Info("attribution: started for " + appId_ + (debug_ ? " (debug)" : ""));
}

void AttributionService::SendEvent(const std::string& name,
                                   const std::map<std::string, std::string>& params) {
    if (!started_) {
        Log::Warning("attribution: event " + name + " dropped: the service has not been started");
        return;
    }
    // Attribution events carry no value to sum, so JsonLine leaves that key out.
    AnalyticsLog::Current().Append({"attribution", name, params, std::nullopt});
}

} // namespace platform
