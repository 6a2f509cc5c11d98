// The interface's draw list turned into triangles in screen pixels, without GL: sprites stretched,
// nine-sliced or partly filled, texts laid out from the glyph atlas inside their boxes. Consecutive
// items that use the same texture share one run, which the renderer draws in one call.
#pragma once

#include "platform/render/GlyphAtlas.h"
#include "platform/util/Math.h"
#include "platform/widgets/draw/DrawList.h"
#include "platform/widgets/sprites/SpriteRaster.h"

#include <functional>
#include <string_view>
#include <vector>

namespace platform {

struct InterfaceVertex {
    Vector2 position; // pixels, origin at the lower left
    Vector2 uv;       // texture coordinates, t = 0 at the image's top row
    Color color;
};

struct InterfaceRun {
    enum class Source { Plain, Sprite, Glyphs };
    Source source = Source::Plain;
    std::string_view sprite;     // with Source::Sprite: the draw item's
    size_t first = 0, count = 0; // vertices, three per triangle
};

class InterfaceGeometry {
public:
    // The sprite of a name, or nullptr when there is none (the rectangle is then drawn plain).
    using SpriteLookup = std::function<const SpriteImage*(std::string_view name)>;

    InterfaceGeometry(GlyphAtlas& atlas, SpriteLookup sprites);

    void Build(const std::vector<DrawItem>& items);
    const std::vector<InterfaceVertex>& vertices() const { return vertices_; }
    const std::vector<InterfaceRun>& runs() const { return runs_; }

private:
    void AddRect(const DrawRect& rect);
    void AddText(const DrawText& text);
    // Continues the last run when it draws from the same texture, else starts one.
    void BeginRun(InterfaceRun::Source source, std::string_view sprite);
    void EndRun();

    GlyphAtlas& atlas_;
    SpriteLookup sprites_;
    std::vector<InterfaceVertex> vertices_;
    std::vector<InterfaceRun> runs_;
    // A text's lines as AddText lays them out, kept from text to text.
    struct TextLine {
        size_t first = 0, count = 0;  // in quads_
        float inkMin = 0, inkMax = 0; // in line heights from the line's centre
    };
    std::vector<TextLine> lines_;
    std::vector<GlyphAtlas::Quad> quads_;
};

} // namespace platform
