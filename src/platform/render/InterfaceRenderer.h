// The screen-space interface pass: draws the interface's draw list over the 3D scene into the bound
// framebuffer, alpha-blended and without depth, one draw call per run of one texture. Sprites are
// uploaded once per name; texts come from a glyph atlas of its own. Needs a current GL context for
// its whole life.
#pragma once

#include "platform/render/GlStreamBuffer.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/InterfaceGeometry.h"
#include "platform/widgets/draw/DrawList.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class InterfaceRenderer {
public:
    // Nothing, with `error` saying why, when the context cannot compile the pass's shaders.
    static std::unique_ptr<InterfaceRenderer> Create(std::string& error);
    ~InterfaceRenderer();
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    void Render(const std::vector<DrawItem>& items, int width, int height);
    int drawCalls() const { return drawCalls_; }

private:
    InterfaceRenderer();
    unsigned SpriteTexture(std::string_view name);

    GlyphAtlas atlas_;
    InterfaceGeometry geometry_;
    GlStreamBuffer vertices_;
    unsigned program_ = 0, vao_ = 0, white_ = 0, atlasTexture_ = 0;
    std::map<std::string, unsigned, std::less<>> sprites_; // looked up by the items' borrowed names
    int drawCalls_ = 0;
};

} // namespace platform
