#include "ui/panels/SettingsUI.h"

#include "data/G.h"
#include "platform/device/Browser.h"
#include "platform/device/Prefs.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/ObjectTreeReader.h"
#include "platform/util/Log.h"

using namespace platform;

void SettingsUI::Start() {
    audioOn = PlayerPrefs::GetInt(G::AUDIO, 1) == 1;
    if (audioSwitch) audioSwitch->Init(audioOn);
    hapticsOn = PlayerPrefs::GetInt(G::HAPTICS, 1) == 1;
    if (hapticsSwitch) hapticsSwitch->Init(hapticsOn);
}

void SettingsUI::Show() {
    if (bgMask) bgMask->SetActive(true);
    gameObject()->SetActive(true);
}

void SettingsUI::Hide() {
    if (bgMask) bgMask->SetActive(false);
    gameObject()->SetActive(false);
}

void SettingsUI::ToggleAudio() {
    audioOn = !audioOn;
    PlayerPrefs::SetInt(G::AUDIO, audioOn ? 1 : 0);
    if (audioSwitch) audioSwitch->Toggle();
}

void SettingsUI::ToggleHaptics() {
    hapticsOn = !hapticsOn;
    PlayerPrefs::SetInt(G::HAPTICS, hapticsOn ? 1 : 0);
    if (hapticsSwitch) hapticsSwitch->Toggle();
}

void SettingsUI::PrivacyPolicyBtnOnClick() {
    OpenLink("privacyPolicy");
}

void SettingsUI::UserTermsBtnOnClick() {
    OpenLink("termsOfUse");
}

void SettingsUI::OpenLink(const char* key) {
    std::string file, text, error;
    nlohmann::json document;
    if (!ReadAssetText(links, file, text, error) || !ParseJson(text, file, document, error)) {
        Log::Error("SettingsUI: " + error);
        return;
    }
    const auto it = document.is_object() ? document.find(key) : document.end();
    if (it == document.end() || !it->is_string()) {
        Log::Error("SettingsUI: " + file + ": key '" + key + "' must hold a web address");
        return;
    }
    Browser::Current().OpenURL(it->get<std::string>());
}
