/*
 * Lists where each font may lie and loads the first file that works. The path functions only
 * assemble names in order of preference; LoadFirstFont opens them in turn, reads one whole and has
 * stb_truetype parse it. The macro below compiles that library's function bodies into this source
 * file, so no other one in the program may define it.
 */
#include "platform/util/Fonts.h"

#include "platform/util/Log.h"

#include <cstdlib>
#include <fstream>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace platform {

namespace {

std::vector<std::filesystem::path> Candidates(const char* file, const char* packageDir) {
    std::vector<std::filesystem::path> out;
    if (const char* custom = std::getenv("THRONG_FONTS_DIR"))
        out.push_back(std::filesystem::path(custom) / file);
    out.push_back(std::filesystem::path(packageDir) / file);
    return out;
}

} // namespace

std::vector<std::filesystem::path> LatinFontPaths() {
    return Candidates("DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu");
}

std::vector<std::filesystem::path> CjkFontPaths() {
    return Candidates("wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy");
}

std::shared_ptr<const LoadedFont> LoadFirstFont(const std::vector<std::filesystem::path>& paths,
                                                std::string& tried) {
    for (const std::filesystem::path& path : paths) {
        // Appends to what the caller passes in, so one string can gather the paths of several
        // searches.
        tried += (tried.empty() ? "" : ", ") + path.string();
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        auto font = std::make_shared<LoadedFont>();
        // In one read: a byte at a time through stream iterators took seconds in a debug build.
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(path, error); // fails on a folder
        // A failed size query or a short read leaves the data empty, so both end in the same error
        // message below as a file that is too small.
        if (!error) {
            font->data.resize(size);
            if (!in.read(reinterpret_cast<char*>(font->data.data()), static_cast<std::streamsize>(size)))
                font->data.clear();
        }
        constexpr size_t kSmallestFont = 64; // shorter cannot hold a font's table directory
        // A .ttc file holds several fonts; index 0 takes the first. A negative offset means the
        // bytes are no font.
        const int offset =
            font->data.size() < kSmallestFont ? -1 : stbtt_GetFontOffsetForIndex(font->data.data(), 0);
        // info keeps a pointer into data, so the bytes must not be resized or replaced from here
        // on.
        if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
            Log::Error("font '" + path.string() + "' cannot be read as a TrueType font; skipping it");
            continue;
        }
        return font;
    }
    return nullptr;
}

} // namespace platform
