// Colours in the game's data files: "#RRGGBB" or "#RRGGBBAA".
#pragma once

#include "data/JsonReader.h"
#include "platform/util/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::optional<platform::Color> FromHex(const std::string& text);
// object[key] as a colour; a text that is none is a problem at the key.
void ReadColor(JsonReader& r, const nlohmann::json& object, std::string_view key, platform::Color& out);
// object[key] as a list of `least` colours or more.
void ReadColors(JsonReader& r, const nlohmann::json& object, std::string_view key, size_t least,
                std::vector<platform::Color>& out);
