// Label text: centred layout with glyphs from the Latin font and the CJK fallback, and a missing
// font as one error line with labels skipped.
#include "platform/render/GlyphAtlas.h"
#include "platform/util/Log.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(GlyphAtlasTest, LaysOutCentredTextFromBothFonts) {
    GlyphAtlas atlas;
    ASSERT_TRUE(atlas.ok()) << "fonts-dejavu-core is installed by scripts/install-deps.sh";
    std::vector<GlyphAtlas::Quad> quads;
    atlas.Layout("x30", [&](const GlyphAtlas::Quad& q) { quads.push_back(q); });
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
    atlas.Layout("\xE5\x85\xB3", [&](const GlyphAtlas::Quad& q) { quads.push_back(q); });
    if (GlyphAtlas(CjkFontPaths(), {}).ok()) {
        EXPECT_EQ(quads.size(), 1u) << "from WenQuanYi";
    }
}

TEST(GlyphAtlasTest, MissingFontsAreOneErrorAndNoLabels) {
    LogCapture log;
    GlyphAtlas atlas({"/nonexistent/DejaVuSans-Bold.ttf"}, {"/nonexistent/wqy-microhei.ttc"});
    EXPECT_FALSE(atlas.ok());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("/nonexistent/DejaVuSans-Bold.ttf"), std::string::npos);
    int quads = 0;
    atlas.Layout("x3", [&](const GlyphAtlas::Quad&) { ++quads; });
    EXPECT_EQ(quads, 0);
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
