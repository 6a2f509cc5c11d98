// The fonts every text is measured and drawn with: DejaVu Sans Bold, and WenQuanYi Micro Hei for the
// glyphs DejaVu lacks (Chinese). Each is looked for in the folder THRONG_FONTS_DIR names first, then
// at its package's path. Measuring and drawing share these, so a text that measures as fitting its
// box is drawn inside it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb/stb_truetype.h>

namespace platform {

// A TrueType font read whole: stb_truetype reads its glyphs from these bytes as they are needed.
struct LoadedFont {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

std::vector<std::filesystem::path> LatinFontPaths();
std::vector<std::filesystem::path> CjkFontPaths();

// The first of `paths` that reads as a font, or null. A file that exists and is not a font gets one
// error line and the next path is tried; `tried` collects every path looked at, for the caller's
// message when none was found.
std::shared_ptr<const LoadedFont> LoadFirstFont(const std::vector<std::filesystem::path>& paths,
                                                std::string& tried);

} // namespace platform
