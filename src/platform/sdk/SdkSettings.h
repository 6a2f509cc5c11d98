// How the stand-ins for the phone's advertising network and social service behave, from the
// resource "Settings/sdk" (a scenario's asset folder can shadow it; tests can set it directly).
// Times are seconds of the network's own clock, which runs on real (unscaled) frame time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct AdNetworkSettings {
    uint64_t seed = 1;               // the fill draws are reproducible from it
    double initLatency = 0.1;        // Initialize to its completion
    double loadLatency = 0.5;        // LoadAd to loaded or failed to load
    double fillRate = 1;             // chance that a load fills
    double rewardedSeconds = 5;      // a rewarded advertisement plays this long before its reward
    double interstitialSeconds = 3;  // an interstitial's countdown before its close control
    double bannerOverlaySeconds = 2; // how long the page opened by a banner tap stays in front
    bool viewerWatchesToEnd = true;  // false: the viewer closes a rewarded advertisement early
    double viewerClosesAfter = 1;    // ... after this long, without its reward
    double rewardAmount = 1;
    std::string rewardType = "coins";
};

struct SocialSettings {
    bool initSucceeds = true;
};

struct SdkSettings {
    AdNetworkSettings ads;
    SocialSettings social;

    // Values the text leaves out keep their defaults. Nothing on a fault, with `error` naming the
    // source, the key and what is wrong.
    static std::optional<SdkSettings> Parse(std::string_view text, std::string_view source,
                                            std::string& error);
    // "Settings/sdk" of the current application; the defaults, with an error line, when it is broken
    // (and silently when there is none).
    static SdkSettings Load();
};

} // namespace platform
