// Reads configuration records from the game's text resources. One per application, created on first
// use. The play scene reads the configuration at every load: a record read again from the same,
// unchanged text is a copy of the one parsed last.
#pragma once

#include "data/ConfigSchema.h"
#include "data/JsonReader.h"
#include "platform/object/Application.h"
#include "platform/scene/Resources.h"
#include "platform/util/Log.h"

#include <optional>
#include <string>
#include <string_view>

class DataManager {
public:
    static DataManager& GetInstance();

    // The record in the text resource `filename` ("game_data"), or nothing after one error line that
    // names the resource and the key path or the position of the problem.
    template <class T> std::optional<T> ReadObject(std::string_view filename) const {
        std::optional<std::string> text = platform::Resources::LoadText(filename);
        if (!text) return std::nullopt; // LoadText has logged why
        LastRead<T>& last = platform::Application::Current().Get<LastRead<T>>();
        if (last.record && last.filename == filename && last.text == *text) return *last.record;
        ParseResult<T> result = ParseJson<T>(*text, filename);
        if (!result.value) {
            platform::Log::Error(result.error);
            return std::nullopt;
        }
        last = {std::string(filename), std::move(*text), *result.value};
        return std::move(result.value);
    }

private:
    template <class T> struct LastRead {
        std::string filename, text;
        std::optional<T> record;
    };
};
