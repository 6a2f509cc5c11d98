/*
 * Turns text into textured quads, rasterizing characters on first use into one shared bitmap.
 * Layout looks characters up through Find, which calls Bake for new ones, and places the quads in
 * a second pass, once the total width is known. Bake fills the bitmap in rows, left to right and
 * downwards, and never gives space back. It also sets dirty_, so the pixels must be uploaded after
 * Layout and before the quads are drawn.
 */
#include "platform/render/GlyphAtlas.h"

#include "platform/util/Log.h"
#include "platform/util/Utf8.h"

#include "platform/util/Fonts.h"

namespace platform {

namespace {

// Empty texels between neighbouring cells and along the atlas edge, on top of the margin inside
// each cell.
constexpr int kPadding = 1;

} // namespace

GlyphAtlas::GlyphAtlas(const std::vector<std::filesystem::path>& latin,
                       const std::vector<std::filesystem::path>& cjk)
    : pixels_(static_cast<size_t>(kSize) * kSize, 0) {
    std::string tried;
    for (const auto* paths : {&latin, &cjk}) {
        auto file = LoadFirstFont(*paths, tried);
        if (file) {
            const float scale = stbtt_ScaleForPixelHeight(&file->info, kBakePixels);
            // Order matters: Bake takes the first font that has the character, so the CJK font
            // serves only what the Latin one lacks.
            fonts_.push_back({std::move(file), scale});
        } else if (!fonts_.empty()) {
            Log::Warning("no CJK label font found (tried " + tried + "); such characters show as '?'");
        }
    }
    if (fonts_.empty()) Log::Error("no label font found (tried " + tried + "); 3D labels will not be drawn");
}

bool GlyphAtlas::Bake(uint32_t codepoint, Glyph& out) {
    for (const auto& font : fonts_) {
        const int index = stbtt_FindGlyphIndex(&font.file->info, static_cast<int>(codepoint));
        // Index 0 means the font has no such glyph; a space is taken from the first font
        // regardless.
        if (index == 0 && codepoint != ' ') continue;
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&font.file->info, index, &advance, &bearing);
        stbtt_GetGlyphBitmapBox(&font.file->info, index, font.scale, font.scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // The glyph's cell: the ink with an empty margin on every side, for the outline.
        const int cellW = w > 0 ? w + 2 * kMargin : 0, cellH = h > 0 ? h + 2 * kMargin : 0;
        // Starts a new row below the tallest cell of this one when the cell does not fit. A cell
        // 40 wide at penX_ 983 ends at 1024 with its padding and stays; at 984 it wraps.
        if (penX_ + cellW + kPadding > kSize) {
            penX_ = kPadding;
            penY_ += rowHeight_ + kPadding;
            rowHeight_ = 0;
        }
        if (penY_ + cellH + kPadding > kSize) return false; // full: the glyph is left out
        if (w > 0 && h > 0)
            stbtt_MakeGlyphBitmap(&font.file->info,
                                  &pixels_[static_cast<size_t>(penY_ + kMargin) * kSize + penX_ + kMargin], w,
                                  h, kSize, font.scale, font.scale, index);
        constexpr float k = 1.0f / kSize;
        const float margin = w > 0 ? static_cast<float>(kMargin) : 0;
        // The baseline sits 0.36 of a line below the centre, so capitals and digits look centred.
        out.offset = {static_cast<float>(x0) - margin, static_cast<float>(y0) + kBakePixels * 0.36f - margin};
        out.size = {static_cast<float>(cellW), static_cast<float>(cellH)};
        out.uvMin = {static_cast<float>(penX_) * k, static_cast<float>(penY_) * k};
        out.uvMax = {static_cast<float>(penX_ + cellW) * k, static_cast<float>(penY_ + cellH) * k};
        out.advance = static_cast<float>(advance) * font.scale;
        penX_ += cellW + kPadding;
        rowHeight_ = std::max(rowHeight_, cellH);
        dirty_ = true;
        return true;
    }
    return false;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(uint32_t codepoint) {
    if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
    Glyph glyph;
    // A failure is not remembered, so the character is tried again the next time it appears.
    if (!Bake(codepoint, glyph)) return nullptr;
    // Pointers to elements of an unordered_map survive rehashing, so those already in line_ hold
    // while later characters are added.
    return &glyphs_.emplace(codepoint, glyph).first->second;
}

void GlyphAtlas::Layout(std::string_view text, std::vector<Quad>& out) {
    if (!ok()) return;
    line_.clear();
    float width = 0;
    for (size_t at = 0; at < text.size();) {
        const Glyph* glyph = Find(NextCodepoint(text, at));
        // A character that no font has, or that finds no room, shows as '?'; if that fails too, it
        // takes no width.
        if (!glyph) glyph = Find('?');
        if (!glyph) continue;
        line_.push_back(glyph);
        width += glyph->advance;
    }
    float x = -width / 2;
    for (const Glyph* g : line_) {
        if (g->size.x > 0) {
            // Flips y to point up. For ink starting 35 pixels above the baseline, offset.y is -35
            // + 17.28 - 4 = -21.72, which puts the quad's top 21.72 / 48 = 0.4525 line heights
            // above the centre.
            const Vector2 min(x + g->offset.x, -(g->offset.y + g->size.y));
            const Vector2 max(min.x + g->size.x, -g->offset.y);
            // The lower corner takes uvMax.y, because atlas rows run downwards while the quad's y
            // runs up.
            out.push_back(
                {min / kBakePixels, max / kBakePixels, {g->uvMin.x, g->uvMax.y}, {g->uvMax.x, g->uvMin.y}});
        }
        x += g->advance;
    }
}

} // namespace platform
