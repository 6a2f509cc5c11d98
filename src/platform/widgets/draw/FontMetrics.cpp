/*
 * Loads a main and a fallback font face and sums glyph advances and kerning from them to size text
 * in pixels. Measure decodes the UTF-8 codepoint by codepoint, picks a face for each glyph and
 * takes the height from LineHeight; Fits compares the result with a box. Without a main face,
 * LineHeight estimates and Measure returns a zero size.
 */
#include "platform/widgets/draw/FontMetrics.h"

#include "platform/util/Fonts.h"
#include "platform/util/Log.h"
#include "platform/util/Utf8.h"

#include <algorithm>

namespace platform {

struct FontMetrics::Face {
    std::shared_ptr<const LoadedFont> file;
    float unitsPerEm = 1;
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

FontMetrics::Face* LoadFace(const std::vector<std::filesystem::path>& paths, bool main) {
    std::string tried;
    auto file = LoadFirstFont(paths, tried);
    if (!file) {
        if (main) Log::Error("no font found (tried " + tried + "); texts are measured without one");
        return nullptr;
    }
    auto face = std::make_unique<FontMetrics::Face>();
    stbtt_GetFontVMetrics(&file->info, &face->ascent, &face->descent, &face->lineGap);
    // The scale for a one-pixel em is 1 / units per em, so its reciprocal gives the units: 0.001
    // gives 1000.
    face->unitsPerEm = 1 / stbtt_ScaleForMappingEmToPixels(&file->info, 1);
    face->file = std::move(file);
    return face.release();
}

} // namespace

FontMetrics::FontMetrics()
    : main_(LoadFace(LatinFontPaths(), true)), fallback_(LoadFace(CjkFontPaths(), false)) {}

FontMetrics::~FontMetrics() {
    // LoadFace releases its unique_ptr, so these raw pointers own the faces; either may be null.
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
    // Descent is normally negative, so subtracting it adds: 800, -200 and 100 in a 1000-unit em at
    // 20 pixels give 22.
    return (main_->ascent - main_->descent + main_->lineGap) * pixelSize / main_->unitsPerEm;
}

TextSize FontMetrics::Measure(std::string_view utf8, float pixelSize) const {
    TextSize size;
    if (!main_) return size;
    float line = 0;
    int lines = 1;
    const Face* previousFace = nullptr;
    int previousGlyph = 0;
    for (size_t at = 0; at < utf8.size();) {
        const char32_t cp = NextCodepoint(utf8, at);
        if (cp == U'\n') {
            size.width = std::max(size.width, line);
            line = 0;
            ++lines;
            previousFace = nullptr;
            continue;
        }
        const Face* face = main_;
        int glyph = stbtt_FindGlyphIndex(&main_->file->info, static_cast<int>(cp));
        // Glyph 0 means the font lacks the character. If the fallback lacks it too, the main
        // face's glyph 0 is measured.
        if (glyph == 0 && fallback_)
            if (int g = stbtt_FindGlyphIndex(&fallback_->file->info, static_cast<int>(cp)); g != 0) {
                face = fallback_;
                glyph = g;
            }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face->file->info, glyph, &advance, &bearing);
        const float scale = pixelSize / face->unitsPerEm;
        // Glyph indices belong to one font, so kerning applies only within a face, and a newline
        // clears the previous one.
        if (previousFace == face)
            line += stbtt_GetGlyphKernAdvance(&face->file->info, previousGlyph, glyph) * scale;
        line += advance * scale;
        previousFace = face;
        previousGlyph = glyph;
    }
    // The last line has no newline to close it; empty text still counts as one line high.
    size.width = std::max(size.width, line);
    size.height = lines * LineHeight(pixelSize);
    return size;
}

bool FontMetrics::Fits(std::string_view utf8, float pixelSize, float boxWidth, float boxHeight) const {
    const TextSize s = Measure(utf8, pixelSize);
    return s.width <= boxWidth && s.height <= boxHeight;
}

} // namespace platform
