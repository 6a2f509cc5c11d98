// Label text: centred layout with glyphs from the Latin font and the CJK fallback, and a missing
// font as one error line with labels skipped.
#include "platform/render/GlyphAtlas.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(GlyphAtlasTest, LaysOutCentredTextFromBothFonts) {
    GlyphAtlas atlas;
    ASSERT_TRUE(atlas.ok()) << "fonts-dejavu-core is installed by scripts/install-deps.sh";
    std::vector<GlyphAtlas::Quad> quads;
    atlas.Layout("x30", quads);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_LT(quads[0].max.x, quads[1].max.x) << "left to right";
    EXPECT_NEAR(quads.front().min.x, -quads.back().max.x, 0.1f) << "centred";
    for (const auto& q : quads) {
        EXPECT_GT(q.max.y, 0);
        EXPECT_LT(q.max.y - q.min.y, 1.0f) << "within one line";
        EXPECT_LT(q.uvMin.y, 1);
    }
    EXPECT_TRUE(atlas.dirty());

    quads.clear();
    atlas.Layout("\xE5\x85\xB3", quads);
    if (GlyphAtlas(CjkFontPaths(), {}).ok()) {
        EXPECT_EQ(quads.size(), 1u) << "from WenQuanYi";
    }
}

// The outline reaches 2.5 texels beyond the ink: each quad must hold that much empty atlas around
// its glyph, or the outline is cut off square at the quad's edge.
TEST(GlyphAtlasTest, EachGlyphKeepsRoomForItsOutline) {
    GlyphAtlas atlas;
    ASSERT_TRUE(atlas.ok());
    std::vector<GlyphAtlas::Quad> quads;
    atlas.Layout("x2W", quads);
    ASSERT_EQ(quads.size(), 3u);
    const auto& pixels = atlas.pixels();
    for (const auto& q : quads) {
        // The atlas's rows run top down; uvMin.y is the quad's bottom, so the cell spans the y range.
        const int x0 = static_cast<int>(std::lround(q.uvMin.x * GlyphAtlas::kSize));
        const int x1 = static_cast<int>(std::lround(q.uvMax.x * GlyphAtlas::kSize));
        const int y0 = static_cast<int>(std::lround(std::min(q.uvMin.y, q.uvMax.y) * GlyphAtlas::kSize));
        const int y1 = static_cast<int>(std::lround(std::max(q.uvMin.y, q.uvMax.y) * GlyphAtlas::kSize));
        int inkLeft = x1, inkRight = x0, inkTop = y1, inkBottom = y0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixels[static_cast<size_t>(y) * GlyphAtlas::kSize + x] > 0) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                    inkTop = std::min(inkTop, y);
                    inkBottom = std::max(inkBottom, y);
                }
        ASSERT_LT(inkLeft, inkRight) << "the glyph has ink";
        for (int room : {inkLeft - x0, x1 - 1 - inkRight, inkTop - y0, y1 - 1 - inkBottom})
            EXPECT_GE(room, 3) << "texels of empty atlas between the ink and the quad's edge";
    }
}

TEST(GlyphAtlasTest, MissingFontsAreOneErrorAndNoLabels) {
    LogCapture log;
    GlyphAtlas atlas({"/nonexistent/DejaVuSans-Bold.ttf"}, {"/nonexistent/wqy-microhei.ttc"});
    EXPECT_FALSE(atlas.ok());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("/nonexistent/DejaVuSans-Bold.ttf"), std::string::npos);
    std::vector<GlyphAtlas::Quad> quads;
    atlas.Layout("x3", quads);
    EXPECT_TRUE(quads.empty());
}

TEST(GlyphAtlasTest, AFileThatIsNotAFontIsSkipped) {
    const std::filesystem::path bad = std::filesystem::temp_directory_path() / "throng-not-a-font.ttf";
    { std::ofstream(bad) << "not a font"; }
    LogCapture log;
    GlyphAtlas atlas({bad}, {});
    EXPECT_FALSE(atlas.ok());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].text.find("cannot be read as a TrueType font"), std::string::npos);
    std::filesystem::remove(bad);
}

} // namespace
