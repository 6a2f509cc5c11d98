// The interface's triangles without a GL context: nine-slicing keeps the borders' pixels, fills
// cover the right share of the rectangle on the right side, texts sit where their alignment puts
// them inside the box, and items of one texture share a run.
#include "platform/render/InterfaceGeometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace platform;

namespace {

std::array<Vector2, 4> Box(float x, float y, float w, float h) {
    return {Vector2(x, y), Vector2(x + w, y), Vector2(x + w, y + h), Vector2(x, y + h)};
}

// Reading the fonts is slow; the cases share one atlas.
GlyphAtlas& SharedAtlas() {
    static GlyphAtlas atlas;
    return atlas;
}

class InterfaceGeometryTest : public ::testing::Test {
protected:
    InterfaceGeometryTest() {
        SpriteImage& panel = sprites["UI/panel"];
        panel.width = panel.height = 64;
        panel.rgba.assign(64 * 64 * 4, 255);
        panel.border = {16, 8, 16, 24};
    }
    const std::vector<InterfaceVertex>& Build(std::vector<DrawItem> items) {
        geometry.Build(items);
        return geometry.vertices();
    }
    std::map<std::string, SpriteImage, std::less<>> sprites;
    GlyphAtlas& atlas = SharedAtlas();
    InterfaceGeometry geometry{atlas, [this](std::string_view name) -> const SpriteImage* {
                                   auto it = sprites.find(name);
                                   return it == sprites.end() ? nullptr : &it->second;
                               }};
};

DrawRect Sprite(std::string_view name, std::array<Vector2, 4> corners) {
    DrawRect r;
    r.corners = corners;
    r.sprite = name;
    return r;
}

TEST_F(InterfaceGeometryTest, SlicedKeepsBorderPixelsAndStretchesTheMiddle) {
    struct Case {
        float width;
        Vector4 border;         // on screen: left, bottom, right, top
        std::set<float> xs, ys; // expected vertex places
    } cases[] = {
        {200, {20, 10, 30, 15}, {100, 120, 270, 300}, {50, 60, 85, 100}},
        // Borders wider than the rectangle shrink together, keeping their ratio.
        {40, {45, 10, 15, 15}, {100, 130, 140}, {50, 60, 85, 100}},
    };
    for (const Case& c : cases) {
        DrawRect r = Sprite("UI/panel", Box(100, 50, c.width, 50));
        r.type = ImageType::Sliced;
        r.sliceBorder = c.border;
        std::set<float> xs, ys, us, vs;
        for (const InterfaceVertex& v : Build({r})) {
            xs.insert(std::round(v.position.x * 100) / 100);
            ys.insert(std::round(v.position.y * 100) / 100);
            us.insert(v.uv.x);
            vs.insert(v.uv.y);
        }
        EXPECT_EQ(xs, c.xs) << c.width;
        EXPECT_EQ(ys, c.ys) << c.width;
        EXPECT_EQ(us, (std::set<float>{0, 0.25f, 0.75f, 1})) << "the image's own borders";
        // Image rows run from the top: the top border (24 px) starts at t = 0.
        EXPECT_EQ(vs, (std::set<float>{0, 0.375f, 0.875f, 1}));
    }
}

TEST_F(InterfaceGeometryTest, FillsCoverTheirShareFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vector2 centroid; // of the covered part, in the rectangle's unit square
    } cases[] = {
        {FillMethod::Horizontal, 0, true, 0.4f, {0.2f, 0.5f}},
        {FillMethod::Horizontal, 1, true, 0.3f, {0.85f, 0.5f}},
        {FillMethod::Vertical, 1, true, 0.5f, {0.5f, 0.75f}},
        {FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.25f}},  // bottom, toward the left
        {FillMethod::Radial360, 0, false, 0.25f, {0.75f, 0.25f}}, // bottom, toward the right
        {FillMethod::Radial360, 2, false, 0.25f, {0.25f, 0.75f}}, // top, toward the left
        {FillMethod::Radial360, 1, true, 0.5f, {0.5f, 0.25f}},    // right, down through the bottom
        {FillMethod::Radial360, 3, true, 1.0f, {0.5f, 0.5f}},
        {FillMethod::Radial360, 0, true, 0.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        DrawRect r = Sprite("UI/panel", Box(100, 200, 80, 40));
        r.type = ImageType::Filled;
        r.fillMethod = c.method;
        r.fillOrigin = c.origin;
        r.fillClockwise = c.clockwise;
        r.fillAmount = c.amount;
        const auto& vertices = Build({r});
        ASSERT_EQ(vertices.size() % 3, 0u);
        float area = 0;
        Vector2 moment(0, 0);
        for (size_t i = 0; i < vertices.size(); i += 3) {
            // In the unit square, from the pixels; the texture follows the same place.
            Vector2 p[3];
            for (int k = 0; k < 3; ++k) {
                const InterfaceVertex& v = vertices[i + k];
                p[k] = {(v.position.x - 100) / 80, (v.position.y - 200) / 40};
                EXPECT_NEAR(v.uv.x, p[k].x, 1e-5f);
                EXPECT_NEAR(v.uv.y, 1 - p[k].y, 1e-5f);
            }
            const float a =
                std::abs((p[1] - p[0]).x * (p[2] - p[0]).y - (p[1] - p[0]).y * (p[2] - p[0]).x) / 2;
            area += a;
            moment += (p[0] + p[1] + p[2]) / 3.0f * a;
        }
        const std::string what = std::to_string(static_cast<int>(c.method)) + " origin " +
                                 std::to_string(c.origin) + " amount " + std::to_string(c.amount);
        EXPECT_NEAR(area, c.amount, 1e-4f) << what;
        if (area > 0) {
            EXPECT_NEAR(moment.x / area, c.centroid.x, 1e-3f) << what;
            EXPECT_NEAR(moment.y / area, c.centroid.y, 1e-3f) << what;
        }
    }
}

TEST_F(InterfaceGeometryTest, ConsecutiveItemsOfOneTextureShareARun) {
    DrawRect plain;
    plain.corners = Box(0, 0, 10, 10);
    DrawRect empty = plain;
    empty.type = ImageType::Filled;
    empty.fillAmount = 0;
    DrawText label;
    label.text = "Go";
    label.box = Box(0, 0, 100, 40);
    label.pixelSize = 20;
    const DrawRect panel = Sprite("UI/panel", Box(0, 0, 10, 10));
    const DrawRect missing = Sprite("UI/none", Box(0, 0, 10, 10));
    Build({plain, plain, empty, panel, panel, label, panel, missing});
    using S = InterfaceRun::Source;
    std::vector<std::pair<S, size_t>> runs;
    for (const InterfaceRun& run : geometry.runs())
        runs.emplace_back(run.source, run.count);
    const size_t quad = 6;
    std::vector<std::pair<S, size_t>> expected{{S::Plain, 2 * quad}, {S::Sprite, 2 * quad}};
    if (atlas.ok()) expected.push_back({S::Glyphs, 2 * quad});
    // A sprite the library cannot give is drawn as a plain rectangle.
    expected.insert(expected.end(), {{S::Sprite, quad}, {S::Plain, quad}});
    EXPECT_EQ(runs, expected);
}

struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

Extent Of(const std::vector<InterfaceVertex>& vertices, const Color& color) {
    Extent e;
    for (const InterfaceVertex& v : vertices)
        if (v.color == color) {
            e.minX = std::min(e.minX, v.position.x);
            e.maxX = std::max(e.maxX, v.position.x);
            e.minY = std::min(e.minY, v.position.y);
            e.maxY = std::max(e.maxY, v.position.y);
        }
    return e;
}

TEST_F(InterfaceGeometryTest, TextSitsWhereItsAlignmentPutsItInTheBox) {
    if (!atlas.ok()) GTEST_SKIP() << "no label font installed";
    DrawText t;
    t.text = "Level 12";
    t.box = Box(100, 100, 400, 120);
    t.pixelSize = 40;
    t.color = {1, 1, 1, 1};
    struct Case {
        TextAnchor alignment;
        int column, row; // -1 left / lower, 0 centre, 1 right / upper
    } cases[] = {
        {TextAnchor::UpperLeft, -1, 1}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerRight, 1, -1}};
    for (const Case& c : cases) {
        t.alignment = c.alignment;
        const Extent e = Of(Build({t}), t.color);
        const std::string what = "alignment " + std::to_string(static_cast<int>(c.alignment));
        ASSERT_LT(e.minX, e.maxX) << what;
        EXPECT_GT(e.maxX - e.minX, 100) << what << ": about 40 px glyphs";
        EXPECT_LT(e.maxY - e.minY, 60) << what;
        const float left = e.minX - 100, right = 500 - e.maxX, bottom = e.minY - 100, top = 220 - e.maxY;
        EXPECT_GE(left, -1) << what;
        EXPECT_GE(right, -1) << what;
        // The share of the free room left of and below the ink: 0 at the left or bottom edge, 1 at
        // the right or top (the ink's top sits below the line's top, so vertical shares are looser).
        EXPECT_NEAR(left / (left + right), (c.column + 1) / 2.0f, 0.03f) << what;
        EXPECT_NEAR(bottom / (bottom + top), (c.row + 1) / 2.0f, 0.15f) << what;
    }
}

TEST_F(InterfaceGeometryTest, TextTooWideShrinksIntoItsBoxAndOutlinesGoUnderneath) {
    if (!atlas.ok()) GTEST_SKIP() << "no label font installed";
    DrawText t;
    t.text = "A rather long label\nand a second line";
    t.box = Box(0, 0, 150, 200);
    t.pixelSize = 40;
    t.color = {1, 1, 1, 1};
    t.outline = true;
    t.outlineColor = {0, 0, 0, 1};
    t.outlineWidth = 3;
    const auto& vertices = Build({t});
    const Extent fill = Of(vertices, t.color), outline = Of(vertices, t.outlineColor);
    EXPECT_GE(fill.minX, -0.5f);
    EXPECT_LE(fill.maxX, 150.5f);
    EXPECT_GT(fill.maxY - fill.minY, 20) << "two lines, stacked";
    EXPECT_NEAR(outline.minX, fill.minX - 3, 0.01f);
    EXPECT_NEAR(outline.maxY, fill.maxY + 3, 0.01f);
    ASSERT_FALSE(vertices.empty());
    EXPECT_EQ(vertices.front().color, t.outlineColor) << "drawn first, so the text covers it";
    EXPECT_EQ(vertices.back().color, t.color);
}

} // namespace
