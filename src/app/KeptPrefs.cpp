/*
 * Collects the game's stored preferences into one JSON object by walking a fixed key list and
 * asking the store for each. A key missing from the list is left out of the result, so a new
 * preference has to be added there too.
 */
#include "app/KeptPrefs.h"

#include "data/G.h"
#include "platform/device/Prefs.h"

#include <nlohmann/json.hpp>
#include <string_view>

using namespace platform;

namespace {

constexpr std::string_view kPrefKeys[] = {G::AUDIO,
                                          G::HAPTICS,
                                          G::LEVEL,
                                          G::UPGRADE_ROLECOUNT_LEVEL,
                                          G::UPGRADE_ROLEATTACK_LEVEL,
                                          G::UPGRADE_OFFLINEEARNING_LEVEL,
                                          G::UNLOCKRECORD,
                                          G::UNLOCKCOUNT,
                                          G::OFFLINE_TIMESTAMP,
                                          G::DATA_CENTER,
                                          G::LASTLEVERECORD,
                                          G::FIRST_LOGIN_TIME,
                                          G::LOGIN_TIME,
                                          G::OWNED_LOOKS,
                                          G::SELECTED_LOOK,
                                          G::EXIT_TIME};

} // namespace

nlohmann::json KeptPrefs() {
    nlohmann::json prefs = nlohmann::json::object();
    constexpr std::string_view kNotText = "\x01";
    for (std::string_view key : kPrefKeys) {
        // Unset keys are skipped rather than written with a default, so a reader can tell "never
        // set" from 0.
        if (!PlayerPrefs::HasKey(key)) continue;
        // The store is not asked for a value's type. If the text read falls back to the marker,
        // the value is taken as an int.
        const std::string text = PlayerPrefs::GetString(key, kNotText);
        if (text != kNotText)
            prefs[std::string(key)] = text;
        else
            prefs[std::string(key)] = PlayerPrefs::GetInt(key, 0);
    }
    return prefs;
}
