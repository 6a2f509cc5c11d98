// The levels' looks, from assets/Themes/themes.json: each theme a small palette (sky, fog, the
// ground beside the track, the track and its edges, two prop colours, the doors' colours by factor),
// and the number of levels each theme lasts. Level n plays theme ((n - 1) / everyLevels) mod count,
// whatever layout the level draws, so that layouts added later take their looks from here.
#pragma once

#include "platform/util/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Theme {
    std::string name;
    platform::Color sky, fog, ground, track, trackEdge;
    std::vector<platform::Color> props;      // two or more, taken in turn
    std::vector<platform::Color> doorColors; // x2, x3, then every larger factor
};

struct ThemeTable {
    static constexpr const char* kResource = "Themes/themes";

    int everyLevels = 5;
    std::vector<Theme> themes; // one at least

    // The table in `text`; nothing, with `error` naming the file, the key and the fault, when it is
    // broken. Colours are "#RRGGBB" or "#RRGGBBAA".
    static std::optional<ThemeTable> Parse(std::string_view text, std::string_view file, std::string& error);
    // The table of the assets folder (and its overlays).
    static std::optional<ThemeTable> Load(std::string& error);

    const Theme& ForLevel(int level) const;
};
