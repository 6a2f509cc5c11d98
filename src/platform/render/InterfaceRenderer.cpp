/*
 * Create builds the program, vertex layout and fixed textures; Render then has the geometry
 * builder turn the items into vertices and runs, uploads them and draws the runs in order.
 * Building must come first in a frame, because laying out texts can change the atlas that is
 * uploaded next. Sprite textures are made when a run first needs them and kept until the
 * destructor. Render sets the GL state it needs and leaves fixed values behind rather than the
 * caller's.
 */
#include "platform/render/InterfaceRenderer.h"

#include "platform/render/GlProgram.h"
#include "platform/widgets/sprites/SpriteLibrary.h"

#include <GLES3/gl3.h>
#include <array>
#include <cstddef>

namespace platform {

namespace {

// Sprites and plain rectangles multiply the texture by the colour; glyphs keep coverage in red.
constexpr const char* kVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uGlyphs;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = uGlyphs ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";

// Leaves the new texture bound, and callers upload into it straight away. A mipmap filter obliges
// the caller to generate the mipmaps, or the texture is incomplete.
GLuint NewTexture(GLint minFilter) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

} // namespace

// The geometry keeps a reference to atlas_, which the class declares first so that it is built
// before and destroyed after.
InterfaceRenderer::InterfaceRenderer()
    : geometry_(atlas_, [](std::string_view name) { return SpriteLibrary::Find(name); }) {}

// GL ignores the name 0 in these calls, so this also cleans up after a Create that stopped
// halfway.
InterfaceRenderer::~InterfaceRenderer() {
    for (auto& [name, id] : sprites_)
        glDeleteTextures(1, &id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &atlasTexture_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

std::unique_ptr<InterfaceRenderer> InterfaceRenderer::Create(std::string& error) {
    std::unique_ptr<InterfaceRenderer> r(new InterfaceRenderer());
    r->program_ = LinkShaderProgram(kVertex, kFragment, error);
    if (!r->program_) return nullptr;
    glGenVertexArrays(1, &r->vao_);
    glBindVertexArray(r->vao_);
    // Each attribute pointer below records the buffer bound at that moment, so this binding must
    // come before them.
    glBindBuffer(GL_ARRAY_BUFFER, r->vertices_.id());
    const auto stride = static_cast<GLsizei>(sizeof(InterfaceVertex));
    glEnableVertexAttribArray(0);
    // Locations 0, 1 and 2 must match the vertex shader, and the component counts the fields of
    // InterfaceVertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(InterfaceVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(InterfaceVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(InterfaceVertex, color)));
    glBindVertexArray(0);

    // One white texel leaves the vertex colour unchanged, so plain rectangles go through the same
    // shader as sprites.
    r->white_ = NewTexture(GL_LINEAR);
    const std::array<uint8_t, 4> white{255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    // It has no storage yet; Render supplies it once the atlas is dirty.
    r->atlasTexture_ = NewTexture(GL_LINEAR);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the interface pass";
        return nullptr;
    }
    return r;
}

unsigned InterfaceRenderer::SpriteTexture(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    // The geometry drew this run from the sprite, so the library has it.
    const SpriteImage* image = SpriteLibrary::Find(name);
    // Mipmaps keep sprites drawn much smaller than their image from flickering.
    const GLuint id = NewTexture(GL_LINEAR_MIPMAP_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // The map stores its own copy of the name, as the borrowed one may vanish with the items.
    sprites_.emplace(name, id);
    return id;
}

void InterfaceRenderer::Render(const std::vector<DrawItem>& items, int width, int height) {
    drawCalls_ = 0;
    geometry_.Build(items);
    // An empty list returns before any GL state is touched, with drawCalls_ at 0.
    if (geometry_.runs().empty()) return;

    glActiveTexture(GL_TEXTURE0);
    if (atlas_.dirty()) {
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        // Rows of one-byte pixels are packed tightly; the default alignment of 4 could expect
        // padding between them.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas_.pixels().data());
        atlas_.MarkUploaded();
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    // A mirrored box reverses its triangles' winding and would be culled.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    BlendOverOpaque();
    glUseProgram(program_);
    // The shader maps pixels to clip space with this: x = 600 on a width of 800 becomes 600 / 800
    // * 2 - 1 = 0.5.
    glUniform2f(glGetUniformLocation(program_, "uScreen"), static_cast<float>(width),
                static_cast<float>(height));
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    const GLint glyphs = glGetUniformLocation(program_, "uGlyphs");
    glBindVertexArray(vao_);
    const std::vector<InterfaceVertex>& vertices = geometry_.vertices();
    // When the upload fails nothing is drawn, but the state below is still reset.
    if (vertices_.Upload(vertices.data(), vertices.size() * sizeof(InterfaceVertex)))
        for (const InterfaceRun& run : geometry_.runs()) {
            const bool glyphRun = run.source == InterfaceRun::Source::Glyphs;
            // SpriteTexture may create and bind a texture itself, so it has to be evaluated before
            // this bind, as an argument is.
            glBindTexture(GL_TEXTURE_2D, glyphRun ? atlasTexture_
                                         : run.source == InterfaceRun::Source::Sprite
                                             ? SpriteTexture(run.sprite)
                                             : white_);
            glUniform1i(glyphs, glyphRun ? 1 : 0);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
            ++drawCalls_;
        }
    glBindVertexArray(0);
    // Later passes find blending off and depth testing and writing on; culling stays off and the
    // viewport stays as set here.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

} // namespace platform
