// Checks of what the player store holds, made when the store is loaded: a value of the wrong type or
// outside its range (a Level of -5 or 4294967298, a Level stored as text, a blob where a text
// belongs) is logged, kept in a file of the data folder, and removed, so that the default applies.
#pragma once

#include "platform/device/Prefs.h"

#include <filesystem>
#include <string>
#include <string_view>

class StoredValues {
public:
    StoredValues() = delete;

    // Every int and text key the game keeps, each against its type and range.
    static void CheckAll();
    // Logs why `key` cannot be used, keeps its stored form aside and deletes it.
    static void Reject(std::string_view key, const platform::StoredValue& value, std::string_view why);
    // Writes `bytes` to a new file "<key>.rejected-<millis>[-n]<extension>" of the data folder, never
    // over an earlier one. The file's path, or the reason it could not be written.
    static bool Keep(std::string_view key, const std::string& bytes, std::string_view extension,
                     std::filesystem::path& kept, std::string& problem);
    // "the text 'abc'", "the integer 4294967298", "a blob of 3 bytes" ... for messages.
    static std::string Describe(const platform::StoredValue& value);
};
