/*
 * Turns hex colour texts into float channels for the JSON readers. Both readers let JsonReader
 * fetch plain strings first, go on only while it has no problem, then convert with FromHex and
 * report a bad text at the key or list element it came from.
 */
#include "data/HexColor.h"

#include "platform/scene/FieldTraits.h"

#include <cctype>

using platform::Color;

std::optional<Color> FromHex(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha keeps 1 when the text has six digits only: "#FF8000" fills the first three channels
    // with 1, 128 / 255 and 0.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (char digit : text.substr(i, 2)) {
            const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(digit)));
            const int v = d >= '0' && d <= '9' ? d - '0' : d >= 'a' && d <= 'f' ? d - 'a' + 10 : -1;
            if (v < 0) return std::nullopt;
            value = value * 16 + v;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void ReadColor(JsonReader& r, const nlohmann::json& object, std::string_view key, Color& out) {
    std::string text;
    r.Field(object, key, text);
    if (!r.ok()) return;
    if (const auto color = FromHex(text))
        out = *color;
    else
        r.FailAt(key, platform::Quote(text) + " is not a colour #RRGGBB or #RRGGBBAA");
}

void ReadColors(JsonReader& r, const nlohmann::json& object, std::string_view key, size_t least,
                std::vector<Color>& out) {
    std::vector<std::string> texts;
    r.Field(object, key, texts);
    if (!r.ok()) return;
    if (texts.size() < least) return r.FailAt(key, "needs " + std::to_string(least) + " colours at least");
    // Cleared only once the count is right; a bad element after that leaves the colours before it
    // in out.
    out.clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto color = FromHex(texts[i]);
        if (!color)
            return r.FailAt(std::string(key) + "[" + std::to_string(i) + "]",
                            platform::Quote(texts[i]) + " is not a colour #RRGGBB or #RRGGBBAA");
        out.push_back(*color);
    }
}
