/*
 * Reads the theme table from JSON and picks a level's theme from it. Load fetches the text and
 * passes it to Parse, which relies on the ReadRecord overloads to fill and check the records. The
 * checks made there are what ForLevel depends on, as it divides by everyLevels and by the number
 * of themes without testing either.
 */
#include "data/ThemeTable.h"

#include "data/HexColor.h"
#include "data/JsonReader.h"
#include "platform/scene/Resources.h"

#include <algorithm>

void ReadRecord(JsonReader& r, const nlohmann::json& object, Theme& theme) {
    r.Field(object, "name", theme.name);
    ReadColor(r, object, "sky", theme.sky);
    ReadColor(r, object, "fog", theme.fog);
    ReadColor(r, object, "ground", theme.ground);
    ReadColor(r, object, "track", theme.track);
    ReadColor(r, object, "trackEdge", theme.trackEdge);
    ReadColors(r, object, "props", 2, theme.props);
    ReadColors(r, object, "doors", 3, theme.doorColors);
}

void ReadRecord(JsonReader& r, const nlohmann::json& object, ThemeTable& table) {
    r.Field(object, "everyLevels", table.everyLevels);
    // Zero would make ForLevel divide by zero. The range is checked only while the reader has no
    // earlier error.
    if (r.ok() && table.everyLevels < 1) r.FailAt("everyLevels", "must be 1 or more");
    r.Field(object, "themes", table.themes);
    if (r.ok() && table.themes.empty()) r.FailAt("themes", "needs one theme at least");
}

std::optional<ThemeTable> ThemeTable::Parse(std::string_view text, std::string_view file,
                                            std::string& error) {
    ParseResult<ThemeTable> result = ParseJson<ThemeTable>(text, file);
    if (!result.value) error = result.error;
    // `error` is written only on failure, so a caller should test the returned optional.
    return std::move(result.value);
}

std::optional<ThemeTable> ThemeTable::Load(std::string& error) {
    const std::optional<std::string> text = platform::Resources::LoadText(kResource);
    if (!text) {
        error = std::string(kResource) + ".json: missing or unreadable";
        return std::nullopt;
    }
    return Parse(*text, std::string(kResource) + ".json", error);
}

// Levels below 1 count as level 1. With everyLevels 5 and three themes, level 15 gives 14 / 5 = 2,
// the last theme, and level 16 gives 3 mod 3 = 0, the first again. The reference points into this
// table and must not outlive it.
const Theme& ThemeTable::ForLevel(int level) const {
    const int index = (std::max(level, 1) - 1) / everyLevels;
    return themes[static_cast<size_t>(index) % themes.size()];
}
