// The settings panel: sound and vibration switches stored as "Audio" and "Haptics" (1 on, 0 off; the
// music pauses and resumes with the sound switch), and the privacy-policy and terms-of-use pages,
// whose addresses come from assets/Settings/Links.settings.
// Lives for one play scene; the switches are rebuilt from the store at every load.
#pragma once

#include "kit/SettingsDisplay.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "ui/panels/Switch.h"

#include <optional>
#include <string>
#include <string_view>

class SettingsUI : public platform::Component, public SettingsDisplay {
public:
    platform::Ref<Switch> audioSwitch;
    platform::Ref<Switch> hapticsSwitch;
    bool audioOn = true;
    bool hapticsOn = true;
    platform::Ref<platform::GameObject> bgMask;
    // Resource path of the addresses ({"privacyPolicy": "https://...", "termsOfUse": "https://..."}).
    std::string links = "Settings/Links.settings";

    void Start() override;
    void Show() override;
    void Hide();
    void ToggleAudio();
    void ToggleHaptics();
    void PrivacyPolicyBtnOnClick();
    void UserTermsBtnOnClick();

    // The web address under `key` of a links text read from `file`, or nothing with `error` naming the
    // file and the key.
    static std::optional<std::string> ReadLink(std::string_view text, const std::string& file,
                                               const char* key, std::string& error);

private:
    void OpenLink(const char* key);
};
