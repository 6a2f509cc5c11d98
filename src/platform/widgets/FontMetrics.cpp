/*
 * Measures UTF-8 text with stb_truetype, using a main font and a fallback for characters the main
 * one lacks. Both faces are loaded in the constructor, and Default shares one instance built on
 * its first call. Measure adds up advances and kerning line by line, and Fits compares its result
 * with a box. A font that fails to load is logged and left null, so the methods check for a
 * missing face before using it.
 */
#include "platform/widgets/FontMetrics.h"

#include "platform/Log.h"
#include "platform/Utf8.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Static, so that another part of the program baking its own glyph atlas can include stb_truetype too.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace platform {

// The stb font info points into data rather than copying it, so the bytes must stay unchanged and
// live as long as info does.
struct FontMetrics::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1;
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

std::filesystem::path FontPath(const char* file, const char* systemDir) {
    if (const char* dir = std::getenv("THRONG_FONT_DIR")) return std::filesystem::path(dir) / file;
    return std::filesystem::path(systemDir) / file;
}

FontMetrics::Face* LoadFace(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("font " + path.string() + " cannot be read; texts are measured without it");
        return nullptr;
    }
    auto face = std::make_unique<FontMetrics::Face>();
    face->data.assign(std::istreambuf_iterator<char>(in), {});
    // Index 0 picks the first font of a .ttc collection; for a plain TrueType file the offset is
    // 0, and a negative offset means the format was not recognised.
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        Log::Error("font " + path.string() + " is not a TrueType font; texts are measured without it");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    // The scale for an em of one pixel is 1 / unitsPerEm, so its inverse recovers the font's units
    // per em.
    face->unitsPerEm = 1 / stbtt_ScaleForMappingEmToPixels(&face->info, 1);
    // Ownership passes to the FontMetrics instance, whose destructor deletes the face.
    return face.release();
}

} // namespace

FontMetrics::FontMetrics()
    : main_(LoadFace(FontPath("DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu"))),
      fallback_(LoadFace(FontPath("wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy"))) {}

FontMetrics::~FontMetrics() {
    delete main_;
    delete fallback_;
}

const FontMetrics& FontMetrics::Default() {
    static const FontMetrics metrics;
    return metrics;
}

bool FontMetrics::available() const {
    return main_ != nullptr;
}

float FontMetrics::LineHeight(float pixelSize) const {
    if (!main_) return pixelSize * 1.2f;
    // Descent is negative below the baseline, so subtracting it adds to the height: ascent 1900,
    // descent -500, no gap and 2048 units per em give 46.875 at size 40.
    return (main_->ascent - main_->descent + main_->lineGap) * pixelSize / main_->unitsPerEm;
}

TextSize FontMetrics::Measure(std::string_view utf8, float pixelSize) const {
    TextSize size;
    if (!main_) return size;
    float line = 0;
    int lines = 1;
    const Face* previousFace = nullptr;
    int previousGlyph = 0;
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\n') {
            size.width = std::max(size.width, line);
            line = 0;
            ++lines;
            // Forgetting the face stops kerning from reaching across the line break.
            previousFace = nullptr;
            continue;
        }
        const Face* face = main_;
        int glyph = stbtt_FindGlyphIndex(&main_->info, static_cast<int>(cp));
        // Glyph 0 means the font has no such character. If the fallback lacks it too, the main
        // font's glyph 0 is measured.
        if (glyph == 0 && fallback_)
            if (int g = stbtt_FindGlyphIndex(&fallback_->info, static_cast<int>(cp)); g != 0) {
                face = fallback_;
                glyph = g;
            }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face->info, glyph, &advance, &bearing);
        const float scale = pixelSize / face->unitsPerEm;
        // Glyph indices mean something only within one face, so a pair split between main and
        // fallback gets no kerning.
        if (previousFace == face)
            line += stbtt_GetGlyphKernAdvance(&face->info, previousGlyph, glyph) * scale;
        line += advance * scale;
        previousFace = face;
        previousGlyph = glyph;
    }
    size.width = std::max(size.width, line);
    // Line height comes from the main font even where fallback glyphs were used. Empty text counts
    // as one line, and a trailing newline adds another.
    size.height = lines * LineHeight(pixelSize);
    return size;
}

bool FontMetrics::Fits(std::string_view utf8, float pixelSize, float boxWidth, float boxHeight) const {
    const TextSize s = Measure(utf8, pixelSize);
    return s.width <= boxWidth && s.height <= boxHeight;
}

} // namespace platform
