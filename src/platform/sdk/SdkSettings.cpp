/*
 * Turns the settings text into an SdkSettings, starting from the defaults and overwriting only the
 * keys present. Load finds the resource and hands its text to Parse, which validates through one
 * SettingsJson reader. A fault rejects the whole text, so values read before it are not applied
 * either.
 */
#include "platform/sdk/SdkSettings.h"

#include "platform/scene/Resources.h"
#include "platform/sdk/SettingsJson.h"
#include "platform/util/Log.h"

namespace platform {

std::optional<SdkSettings> SdkSettings::Parse(std::string_view text, std::string_view source,
                                              std::string& error) {
    SettingsJson reader{std::string(source)};
    nlohmann::json root, ads, social;
    SdkSettings s;
    AdNetworkSettings& a = s.ads;
    // The reader yields only doubles, so the seed takes a detour through one, starting at its
    // default.
    double seed = static_cast<double>(a.seed);
    // The chain stops at the first failure, which keeps that failure's message in the reader.
    // Order matters: each Section call must fill ads or social before values are read from it. A
    // new key needs both its name in the known list and a read here, or it is refused or ignored.
    const bool ok = reader.Parse(text, root) && reader.OnlyKnownKeys(root, "", {"ads", "social"}) &&
                    reader.Section(root, "ads",
                                   {"seed", "initLatency", "loadLatency", "fillRate", "rewardedSeconds",
                                    "interstitialSeconds", "bannerOverlaySeconds", "viewerWatchesToEnd",
                                    "viewerClosesAfter", "rewardAmount", "rewardType"},
                                   ads) &&
                    reader.Number(ads, "ads", "seed", 0, 9007199254740992.0, seed) &&
                    reader.Number(ads, "ads", "initLatency", 0, 3600, a.initLatency) &&
                    reader.Number(ads, "ads", "loadLatency", 0, 3600, a.loadLatency) &&
                    reader.Number(ads, "ads", "fillRate", 0, 1, a.fillRate) &&
                    reader.Number(ads, "ads", "rewardedSeconds", 0, 3600, a.rewardedSeconds) &&
                    reader.Number(ads, "ads", "interstitialSeconds", 0, 3600, a.interstitialSeconds) &&
                    reader.Number(ads, "ads", "bannerOverlaySeconds", 0, 3600, a.bannerOverlaySeconds) &&
                    reader.Bool(ads, "ads", "viewerWatchesToEnd", a.viewerWatchesToEnd) &&
                    reader.Number(ads, "ads", "viewerClosesAfter", 0, 3600, a.viewerClosesAfter) &&
                    reader.Number(ads, "ads", "rewardAmount", 0, 1e9, a.rewardAmount) &&
                    reader.Text(ads, "ads", "rewardType", a.rewardType) &&
                    reader.Section(root, "social", {"initSucceeds"}, social) &&
                    reader.Bool(social, "social", "initSucceeds", s.social.initSucceeds);
    if (!ok) {
        error = reader.error();
        return std::nullopt;
    }
    // The upper bound above is 2^53, up to which a double holds every whole number exactly. A
    // fraction is cut off: 7.9 gives seed 7.
    a.seed = static_cast<uint64_t>(seed);
    return s;
}

SdkSettings SdkSettings::Load() {
    const auto file = Resources::Resolve("Settings/sdk");
    if (!file) return {};
    const auto text = Resources::LoadText("Settings/sdk");
    if (!text) return {};
    std::string error;
    // The file name goes in as the source, so the error line says which file to mend.
    if (auto settings = Parse(*text, file->filename().string(), error)) return *settings;
    Log::Error(error + "; the advertising and social stand-ins use their defaults");
    return {};
}

} // namespace platform
