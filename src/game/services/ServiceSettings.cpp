/*
 * Turns the services' JSON text into a ServiceSettings and keeps one loaded copy per application.
 * Current() fetches that copy from the application; its constructor loads the resource and passes
 * the text to Parse. A missing resource or a failed parse is logged and leaves the default values,
 * so the caller gets a usable reference in either case.
 */
#include "services/ServiceSettings.h"

#include "platform/object/Application.h"
#include "platform/scene/Resources.h"
#include "platform/sdk/SettingsJson.h"
#include "platform/util/Log.h"

namespace {

constexpr std::string_view kResource = "Settings/services";

struct LoadedServiceSettings {
    ServiceSettings settings;
    LoadedServiceSettings() {
        const auto text = platform::Resources::LoadText(kResource);
        if (!text) {
            platform::Log::Error(
                "Settings/services.json is missing: advertisements and analytics run without identifiers");
            return;
        }
        std::string error;
        // Settings are replaced only by a complete result. A fault in "attribution" therefore also
        // discards advertisement ids that were already read, and no half-filled mixture is kept.
        if (auto parsed = ServiceSettings::Parse(*text, "Settings/services.json", error))
            settings = std::move(*parsed);
        else
            platform::Log::Error(error + "; advertisements and analytics run without identifiers");
    }
};

} // namespace

std::optional<ServiceSettings> ServiceSettings::Parse(std::string_view text, std::string_view source,
                                                      std::string& error) {
    platform::SettingsJson reader{std::string(source)};
    nlohmann::json root, ads, social, attribution;
    ServiceSettings s;
    // Text() gets a plain string to fill, because SecretText has no way to be written to after
    // construction.
    std::string devKey;
    // The && chain stops at the first step that fails, so the error reported below belongs to that
    // step. Order matters: each Section call fills the object that the Text and Bool calls after
    // it read from, so a new key goes both into its section's list of known keys and after that
    // Section call.
    const bool ok = reader.Parse(text, root) &&
                    reader.OnlyKnownKeys(root, "", {"ads", "social", "attribution"}) &&
                    reader.Section(root, "ads",
                                   {"appId", "rewardedAdId", "interstitialAdId", "bannerViewAdId",
                                    "testDeviceId", "consentAdapter"},
                                   ads) &&
                    reader.Text(ads, "ads", "appId", s.adsAppId) &&
                    reader.Text(ads, "ads", "rewardedAdId", s.rewardedAdId) &&
                    reader.Text(ads, "ads", "interstitialAdId", s.interstitialAdId) &&
                    reader.Text(ads, "ads", "bannerViewAdId", s.bannerViewAdId) &&
                    reader.Text(ads, "ads", "testDeviceId", s.testDeviceId) &&
                    reader.Text(ads, "ads", "consentAdapter", s.consentAdapter) &&
                    reader.Section(root, "social", {"appId"}, social) &&
                    reader.Text(social, "social", "appId", s.socialAppId) &&
                    reader.Section(root, "attribution", {"devKey", "appId", "debug"}, attribution) &&
                    reader.Text(attribution, "attribution", "devKey", devKey) &&
                    reader.Text(attribution, "attribution", "appId", s.attributionAppId) &&
                    reader.Bool(attribution, "attribution", "debug", s.attributionDebug);
    if (!ok) {
        error = reader.error();
        return std::nullopt;
    }
    // Wrapped only once the whole text has been accepted; the move hands the key over instead of
    // making a second copy of it.
    s.attributionDevKey = SecretText(std::move(devKey));
    return s;
}

const ServiceSettings& ServiceSettings::Current() {
    return platform::Application::Current().Get<LoadedServiceSettings>().settings;
}
