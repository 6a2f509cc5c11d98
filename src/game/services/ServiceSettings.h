// The build's identifiers for the phone's services, read once per application from the resource
// "Settings/services": the advertisement unit ids, the test device, the SDK application ids and the
// attribution service's developer key and application id. The developer key is a secret: it is
// kept as a SecretText, which has no way to be printed, and no message ever quotes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string value) : value_(std::move(value)) {}
    // Only for handing the secret to the service that needs it.
    const std::string& Reveal() const { return value_; }
    bool empty() const { return value_.empty(); }

private:
    std::string value_;
};

struct ServiceSettings {
    std::string adsAppId;
    std::string rewardedAdId;
    std::string interstitialAdId;
    std::string bannerViewAdId;
    std::string testDeviceId;
    std::string consentAdapter; // the mediation adapter that is given consent at start-up
    std::string socialAppId;
    SecretText attributionDevKey;
    std::string attributionAppId;
    bool attributionDebug = false;

    // Nothing on a fault, with `error` naming the source and the key (never a value).
    static std::optional<ServiceSettings> Parse(std::string_view text, std::string_view source,
                                                std::string& error);
    // The current application's settings, read on first use; empty identifiers with an error line
    // when the file is missing or broken.
    static const ServiceSettings& Current();
};
