// Glyphs baked with stb_truetype into one 8-bit atlas, on first use of each character, from the
// game's fonts (platform/Fonts.h): DejaVu Sans Bold, and WenQuanYi Micro Hei for anything DejaVu
// lacks (CJK). Lives as long as the renderer that owns it.
// No GL here: the renderer uploads the pixels when `dirty()` says they changed.
#pragma once

#include "platform/util/Fonts.h"
#include "platform/util/Math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr float kBakePixels = 48; // line height the glyphs are baked at
    // Empty texels kept around each glyph, inside its quad: the text shader draws the outline up to
    // 2.5 texels beyond the ink, and filtering reads one more.
    static constexpr int kMargin = 4;

    // Loads the first readable font of each list (Latin first, then the CJK fallback); when none can
    // be read, logs one error line naming the paths tried, and `ok()` stays false (labels are then
    // skipped).
    GlyphAtlas() : GlyphAtlas(LatinFontPaths(), CjkFontPaths()) {}
    GlyphAtlas(const std::vector<std::filesystem::path>& latin,
               const std::vector<std::filesystem::path>& cjk);
    bool ok() const { return !fonts_.empty(); }

    // One glyph quad of laid-out text, in line heights from the text's centre (y up), with its
    // atlas coordinates.
    struct Quad {
        Vector2 min, max;
        Vector2 uvMin, uvMax;
    };
    // Lays out one line of UTF-8 text centred on the origin, baking missing glyphs; appends its quads.
    void Layout(std::string_view text, std::vector<Quad>& out);

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    bool dirty() const { return dirty_; }
    void MarkUploaded() { dirty_ = false; }

private:
    struct Font {
        std::shared_ptr<const LoadedFont> file;
        float scale = 1; // font units to pixels at the bake size
    };
    struct Glyph {
        Vector2 offset, size; // pixels at the bake size, y down from the baseline
        Vector2 uvMin, uvMax;
        float advance = 0;
    };
    const Glyph* Find(uint32_t codepoint);
    bool Bake(uint32_t codepoint, Glyph& out);

    std::vector<Font> fonts_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<const Glyph*> line_; // the line being laid out, kept for the next
    std::vector<uint8_t> pixels_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    bool dirty_ = true;
};

} // namespace platform
