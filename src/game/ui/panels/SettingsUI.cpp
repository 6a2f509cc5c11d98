/*
 * Keeps the two switches in step with the preferences store and opens the linked pages. Start
 * loads both values and sets the widgets; each toggle then flips the value, stores it and lets the
 * widget animate. The link buttons read the settings asset at every click, and a bad file or
 * address ends in a logged error with no page opened.
 */
#include "ui/panels/SettingsUI.h"

#include "data/G.h"
#include "platform/device/Browser.h"
#include "platform/device/Prefs.h"
#include "platform/scene/FieldTraits.h"
#include "platform/scene/ObjectTreeReader.h"
#include "platform/util/Log.h"
#include "services/AudioManager.h"

using namespace platform;

void SettingsUI::Start() {
    // A value never stored counts as on.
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
    // Stored before PlayBgm is called, so the store already holds the new setting by then.
    PlayerPrefs::SetInt(G::AUDIO, audioOn ? 1 : 0);
    // The widget flips its own IsOn and is not told the value, so the two agree only because Start
    // gave both the same one.
    if (audioSwitch) audioSwitch->Toggle();
    if (AudioManager* audio = AudioManager::instance()) audio->PlayBgm(); // the music follows the switch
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

std::optional<std::string> SettingsUI::ReadLink(std::string_view text, const std::string& file,
                                                const char* key, std::string& error) {
    nlohmann::json document;
    if (!ParseJson(text, file, document, error)) return std::nullopt;
    // A document that is not an object takes the same error path as a missing key.
    const auto it = document.is_object() ? document.find(key) : document.end();
    // The order matters: is_string has to pass before get, which throws on another type.
    if (it == document.end() || !it->is_string() || !Browser::IsWebAddress(it->get<std::string>())) {
        error = file + ": key '" + key + "' must hold a web address";
        return std::nullopt;
    }
    return it->get<std::string>();
}

void SettingsUI::OpenLink(const char* key) {
    std::string file, text, error;
    std::optional<std::string> address;
    // ReadLink runs only if the asset was read; whichever step fails has filled in the error.
    if (!ReadAssetText(links, file, text, error) || !(address = ReadLink(text, file, key, error))) {
        Log::Error("SettingsUI: " + error);
        return;
    }
    Browser::Current().OpenURL(*address);
}
