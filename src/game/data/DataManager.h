// Reads configuration records from the game's text resources. One per application, created on first
// use; it holds no state of its own.
#pragma once

#include "data/ConfigSchema.h"
#include "data/JsonReader.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"

#include <optional>
#include <string_view>

class DataManager {
public:
    static DataManager& GetInstance();

    // The record in the text resource `filename` ("game_data"), or nothing after one error line that
    // names the resource and the key path or the position of the problem.
    template <class T> std::optional<T> ReadObject(std::string_view filename) const {
        const std::optional<std::string> text = platform::Resources::LoadText(filename);
        if (!text) return std::nullopt; // LoadText has logged why
        ParseResult<T> result = ParseJson<T>(*text, filename);
        if (!result.value) platform::Log::Error(result.error);
        return std::move(result.value);
    }
};
