/*
 * Draws a gathered DrawList with OpenGL ES. Create links the programs and sets up the meshes and
 * text; Render then uploads all mesh instances at once and draws opaque buckets, translucent
 * buckets, shadows, labels and particles, in that order. DrawPass and DrawBuckets hand on a
 * running instance offset, which has to follow the order of the upload. Textures are loaded at
 * first use and kept in State. OffscreenTarget offers a framebuffer to render into, which can be
 * stretched onto the window or read back as an image.
 */
#include "platform/render/GlRenderer.h"

#include "platform/render/DriverAllocations.h"
#include "platform/render/GlMeshes.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/util/Log.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <unordered_map>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace platform {

namespace {

using shaders::kColor, shaders::kInstance, shaders::kPosition, shaders::kUv;
// A far plane at 100 gives the shader a fog distance of 55.
constexpr float kFogDistanceShare = 0.55f; // of the far plane

struct TextVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

void Uniform(GLuint program, const char* name, const Matrix4& m) {
    // This sets the program in use, so `program` has to be current already. The matrix goes up
    // untransposed because glm stores columns first, as GL expects.
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, &m[0][0]);
}
void Uniform(GLuint program, const char* name, const Vector3& v) {
    glUniform3f(glGetUniformLocation(program, name), v.x, v.y, v.z);
}

// Points the per-instance attributes (a matrix in four columns of three floats, or one vec4) and
// the colour after them at `offset` in the bound instance buffer.
void InstanceAttributes(size_t offset, size_t stride, int columns, int columnFloats) {
    const size_t columnBytes = static_cast<size_t>(columnFloats) * sizeof(float);
    for (int c = 0; c < columns; ++c) {
        glEnableVertexAttribArray(kInstance + c);
        // For meshes starting at byte 640 the columns are read at 640, 652, 664 and 676, and the
        // colour at 688. A spot has one column of four floats, position and size, with its colour
        // 16 bytes in.
        glVertexAttribPointer(kInstance + c, columnFloats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset + c * columnBytes));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(kInstance + c, 1);
    }
    // Meshes and spots share a vertex array, which remembers enabled attributes: the three columns
    // a mesh draw switched on would otherwise stay on for the spots, pointing at another buffer.
    for (int c = columns; c < 4; ++c)
        glDisableVertexAttribArray(kInstance + c);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset + columns * columnBytes));
    glVertexAttribDivisor(kColor, 1);
}

} // namespace

// Holds the GL objects and the scratch vectors that keep their memory between frames. It has to be
// destroyed while the context is still current.
struct GlRenderer::State {
    std::filesystem::path assetsDir;
    GLuint meshProgram = 0, spotProgram = 0, textProgram = 0;
    GLint meshCountUniform = -1, meshesUniform = -1;
    std::unique_ptr<GlMeshes> meshes;
    std::vector<const DrawBucket*> passBuckets; // one pass's buckets with instances, in order
    GlStreamBuffer instances, shadows, particles, text;
    GLuint textVao = 0, atlasTexture = 0;
    std::unordered_map<std::string, GLuint> textures; // 0: could not be read
    GlyphAtlas atlas;
    std::vector<TextVertex> textVertices;
    std::vector<GlyphAtlas::Quad> labelQuads;

    ~State() {
        // Names that are 0, from unreadable textures or a Create that gave up halfway, are ignored
        // by the GL delete calls.
        for (auto& [name, id] : textures)
            glDeleteTextures(1, &id);
        glDeleteVertexArrays(1, &textVao);
        glDeleteTextures(1, &atlasTexture);
        glDeleteProgram(meshProgram);
        glDeleteProgram(spotProgram);
        glDeleteProgram(textProgram);
    }

    GLuint Texture(const std::string& name) {
        // A failed load is found here too, as 0, so an unreadable file is tried and logged only
        // once.
        if (auto it = textures.find(name); it != textures.end()) return it->second;
        int w = 0, h = 0, channels = 0;
        const std::filesystem::path path = assetsDir / name;
        // Asking for four channels makes the pixels match the RGBA upload whatever the file holds.
        // The top row comes first and is not flipped, so v = 0 is the top of the picture.
        unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
        GLuint id = 0;
        if (!pixels) {
            Log::Error("texture '" + path.string() + "' cannot be read (" + stbi_failure_reason() +
                       "); drawing untextured");
        } else {
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            glGenerateMipmap(GL_TEXTURE_2D);
            // The mipmaps generated above are used when the texture is shrunk; magnification and
            // wrapping keep GL's defaults, linear and repeating.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            stbi_image_free(pixels);
        }
        textures.emplace(name, id);
        return id;
    }
};

std::unique_ptr<GlRenderer> GlRenderer::Create(std::filesystem::path assetsDir, std::string& error) {
    const DriverAllocations driver;
    auto s = std::make_unique<State>();
    s->assetsDir = std::move(assetsDir);
    s->meshProgram = LinkShaderProgram(shaders::kMeshVertex, shaders::kMeshFragment, error);
    // Each program is linked only if the one before succeeded, so `error` keeps the first failure
    // and a non-zero `textProgram` means that all three are ready.
    if (s->meshProgram)
        s->spotProgram = LinkShaderProgram(shaders::kSpotVertex, shaders::kSpotFragment, error);
    if (s->spotProgram)
        s->textProgram = LinkShaderProgram(shaders::kTextVertex, shaders::kTextFragment, error);
    if (!s->textProgram) return nullptr;

    s->meshCountUniform = glGetUniformLocation(s->meshProgram, "uMeshCount");
    s->meshesUniform = glGetUniformLocation(s->meshProgram, "uMeshes");
    s->meshes = std::make_unique<GlMeshes>();

    glGenVertexArrays(1, &s->textVao);
    glBindVertexArray(s->textVao);
    // Attribute pointers capture the buffer bound at this moment, so the text vertex array stays
    // tied to this one and DrawLabels need not set the attributes again.
    glBindBuffer(GL_ARRAY_BUFFER, s->text.id());
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<const void*>(offsetof(TextVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<const void*>(offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<const void*>(offsetof(TextVertex, color)));
    glBindVertexArray(0);

    glGenTextures(1, &s->atlasTexture);
    glBindTexture(GL_TEXTURE_2D, s->atlasTexture);
    // The atlas has no mipmaps, and GL's default minifying filter needs them: without this line
    // the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The atlas is uploaded with one byte per pixel, while GL by default expects rows to start at
    // multiples of four bytes. The setting stays on; RGBA rows are multiples of four anyway.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL keeps an error until it is asked for, so one check at the end covers all the setup calls
    // above.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(s)));
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defaulted here rather than in a header, since destroying the unique_ptr needs the complete State
// type.
GlRenderer::~GlRenderer() = default;

void GlRenderer::Render(const DrawList& list, const ViewCamera& camera, int width, int height) {
    const DriverAllocations driver; // the driver compiles its shader variants at the first draws
    State& s = *state_;
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    const Color sky = camera.background;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Outward faces look clockwise in the left-handed world, and the view keeps that on screen.
    glFrontFace(GL_CW);

    // All instances of the frame in one upload, in the order they are drawn: opaque buckets, then
    // translucent ones. Each draw takes its slice.
    static_assert(sizeof(MeshInstance) == 16 * sizeof(float));
    auto* written = static_cast<MeshInstance*>(s.instances.Map(list.instanceCount() * sizeof(MeshInstance)));
    if (written) {
        // This order must match the one DrawPass walks. Buckets of 3 opaque, 2 translucent and 5
        // opaque instances are stored as 3, 5, 2, and their draws start at instances 0, 3 and 8.
        for (const bool translucent : {false, true})
            for (const DrawBucket& b : list.buckets())
                if (b.translucent == translucent)
                    written = std::copy(b.instances.begin(), b.instances.end(), written);
        // GL may not draw from a buffer that is still mapped, so this comes before the passes.
        s.instances.Unmap();
    }

    glUseProgram(s.meshProgram);
    Uniform(s.meshProgram, "uViewProjection", camera.viewProjection);
    Uniform(s.meshProgram, "uLight", list.lightDirection);
    Uniform(s.meshProgram, "uCamera", camera.position);
    Uniform(s.meshProgram, "uFogColor", Vector3(camera.fog.r, camera.fog.g, camera.fog.b));
    glUniform1f(glGetUniformLocation(s.meshProgram, "uFogDistance"), camera.farPlane * kFogDistanceShare);
    glUniform1i(glGetUniformLocation(s.meshProgram, "uTexture"), 0);
    glBindVertexArray(s.meshes->vao());
    // InstanceAttributes reads from whichever array buffer is bound, and the vertex array does not
    // restore that binding, so it has to be set here for both passes.
    glBindBuffer(GL_ARRAY_BUFFER, s.instances.id());
    // Opaque buckets first, then the translucent ones blended over them without writing depth.
    size_t at = 0;
    for (const bool translucent : {false, true}) {
        if (translucent) {
            BlendOverOpaque();
            glDepthMask(GL_FALSE);
        }
        // By now `written` points past the last instance and serves only as a flag: null means the
        // buffer could not be mapped, and the meshes are left out. The first pass returns the
        // offset where the second begins.
        if (written) at = DrawPass(list, translucent, at);
    }
    glDepthMask(GL_TRUE);

    // Spots and labels are drawn from both sides, so culling stays off until the next frame
    // switches it on.
    glDisable(GL_CULL_FACE);
    BlendOverOpaque();
    glDepthMask(GL_FALSE);
    auto spots = [&](GlStreamBuffer& buffer, const std::vector<ParticleDraw>& items, const Vector3& axisX,
                     const Vector3& axisY, float soft) {
        // The attributes set below refer to the bound buffer, so this relies on Upload leaving its
        // own bound; nothing in between may bind another. If the upload returns false, the whole
        // group is skipped.
        if (!buffer.Upload(items.data(), items.size() * sizeof(ParticleDraw))) return;
        static_assert(sizeof(ParticleDraw) == 8 * sizeof(float));
        glUseProgram(s.spotProgram);
        Uniform(s.spotProgram, "uViewProjection", camera.viewProjection);
        Uniform(s.spotProgram, "uAxisX", axisX);
        Uniform(s.spotProgram, "uAxisY", axisY);
        glUniform1f(glGetUniformLocation(s.spotProgram, "uSoftness"), soft);
        const GlMeshes::Range& quad = (*s.meshes)[MeshKind::Quad];
        glBindVertexArray(s.meshes->vao());
        InstanceAttributes(0, sizeof(ParticleDraw), 1, 4);
        glDrawElementsInstanced(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_SHORT,
                                GlMeshes::IndexOffset(quad.firstIndex), static_cast<GLsizei>(items.size()));
        ++drawCalls_;
    };
    // Shadows lie just above the ground they were placed on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // A negative offset pulls the shadows towards the viewer in the depth test, so they win
    // against ground at the same depth instead of flickering through it.
    glPolygonOffset(-2, -2);
    // The fixed x and z axes lay these quads flat, while the particles below take the camera's
    // right and up so that they face the viewer.
    spots(s.shadows, list.shadows(), {1, 0, 0}, {0, 0, 1}, 0.7f);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Neither labels nor particles write depth, so the order of the calls decides what covers
    // what: particles blend over the labels.
    DrawLabels(list, camera);
    spots(s.particles, list.particles(), camera.right(), camera.up(), 0.6f);

    // glClear writes depth only while the mask is on, and Render clears before it sets the mask,
    // so it must be back on when the frame ends.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

namespace {

// Planes are seen from both sides (a floor from below on a ramp, a flag), and so is glass.
bool TwoSided(const DrawBucket& b) {
    return b.mesh == MeshKind::Plane || b.translucent;
}

// Translucent buckets (glass, marks on the ground) hold a few instances each; untextured ones share
// one draw. Every instance of a shared draw runs through the vertices of all its meshes, which only
// pays for a few. Opaque buckets keep a draw each: sharing them moved an edge pixel of a level under
// Mesa's software rasteriser (which seems to clip a batch holding skipped vertices another way).
constexpr size_t kSharedDrawInstances = 64;
bool Shareable(const DrawBucket& b) {
    // The limit applies to each bucket, not to the draw: three buckets sharing one may bring up to
    // 192 instances.
    return b.translucent && b.texture.empty() && b.instances.size() <= kSharedDrawInstances;
}

} // namespace

size_t GlRenderer::DrawPass(const DrawList& list, bool translucent, size_t firstInstance) {
    // Reused to save allocations. It points into `list`, so its contents mean nothing after this
    // pass.
    std::vector<const DrawBucket*>& drawn = state_->passBuckets;
    drawn.clear();
    // Empty buckets have no share in the instance buffer, so leaving them out does not disturb the
    // offsets, and they cannot break up a run of shareable ones.
    for (const DrawBucket& b : list.buckets())
        if (b.translucent == translucent && !b.instances.empty()) drawn.push_back(&b);
    for (size_t i = 0; i < drawn.size();) {
        size_t end = i + 1;
        // Only neighbours are merged, because a draw takes one contiguous slice of the instance
        // buffer. Two shareable buckets, a textured one and another shareable one make three
        // draws. The cap keeps the group within the array DrawBuckets fills.
        if (Shareable(*drawn[i]))
            while (end < drawn.size() && end - i < kMaxSharedMeshes && Shareable(*drawn[end]))
                ++end;
        firstInstance = DrawBuckets(std::span(drawn).subspan(i, end - i), firstInstance);
        i = end;
    }
    return firstInstance;
}

size_t GlRenderer::DrawBuckets(std::span<const DrawBucket* const> buckets, size_t firstInstance) {
    State& s = *state_;
    // OpenGL ES 3.0 has no base instance parameter, so the slice is chosen by moving the attribute
    // pointers: instance 8 starts at byte 512.
    InstanceAttributes(firstInstance * sizeof(MeshInstance), sizeof(MeshInstance), 4, 3);
    const DrawBucket& first = *buckets.front();
    // The first bucket speaks for the group, since buckets that share a draw are all untextured. A
    // texture that could not be read also gives 0 and is drawn in plain colour.
    const GLuint texture = first.texture.empty() ? 0 : s.Texture(first.texture);
    glUniform1i(glGetUniformLocation(s.meshProgram, "uTextured"), texture ? 1 : 0);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // One mesh draws its own indices. Several draw the span of the index buffer that holds them all,
    // and the shader keeps, for each instance, only the vertices of its bucket's mesh.
    GLsizei fromIndex = (*s.meshes)[first.mesh].firstIndex;
    GLsizei toIndex = fromIndex + (*s.meshes)[first.mesh].indexCount;
    std::array<GLint, 3 * kMaxSharedMeshes> meshes{};
    size_t instances = 0;
    for (size_t m = 0; m < buckets.size(); ++m) {
        const GlMeshes::Range& range = (*s.meshes)[buckets[m]->mesh];
        // The span also covers meshes lying in between: index ranges 0 to 36 and 60 to 90 are
        // drawn as 0 to 90, and the shader has to drop what belongs to neither.
        fromIndex = std::min(fromIndex, range.firstIndex);
        toIndex = std::max(toIndex, range.firstIndex + range.indexCount);
        instances += buckets[m]->instances.size();
        // Each triple holds a running instance total and the mesh's vertex range, end excluded.
        // Buckets of 2 and 5 instances store 2 and 7: instances 0 and 1 belong to the first mesh,
        // 2 to 6 to the second.
        meshes[3 * m] = static_cast<GLint>(instances);
        meshes[3 * m + 1] = range.firstVertex;
        meshes[3 * m + 2] = range.firstVertex + range.vertexCount;
    }
    // A count of 0 stands for a single mesh; the uniform array then keeps its old contents, which
    // do not matter.
    const GLsizei shared = buckets.size() > 1 ? static_cast<GLsizei>(buckets.size()) : 0;
    glUniform1i(s.meshCountUniform, shared);
    if (shared) glUniform3iv(s.meshesUniform, shared, meshes.data());
    // One answer fits the whole group, as shared buckets are all translucent and so all two-sided.
    const bool twoSided = TwoSided(first);
    if (twoSided) glDisable(GL_CULL_FACE);
    glDrawElementsInstanced(GL_TRIANGLES, toIndex - fromIndex, GL_UNSIGNED_SHORT,
                            GlMeshes::IndexOffset(fromIndex), static_cast<GLsizei>(instances));
    if (twoSided) glEnable(GL_CULL_FACE);
    ++drawCalls_;
    // The next draw's slice starts right after this one.
    return firstInstance + instances;
}

void GlRenderer::DrawLabels(const DrawList& list, const ViewCamera& camera) {
    State& s = *state_;
    if (list.labels().empty() || !s.atlas.ok()) return;
    s.textVertices.clear();
    for (const LabelDraw& label : list.labels()) {
        s.labelQuads.clear();
        s.atlas.Layout(label.text, s.labelQuads);
        auto corner = [&](float x, float y, float u, float v) {
            // Corners are placed in the world here rather than in the shader, so labels with
            // different matrices and colours still fit in one draw. The layout's coordinates are
            // in line heights, hence the scaling.
            const Vector4 p = label.model * Vector4(x * label.lineHeight, y * label.lineHeight, 0, 1);
            s.textVertices.push_back({Vector3(p), {u, v}, label.color});
        };
        for (const GlyphAtlas::Quad& q : s.labelQuads) {
            // Two triangles that share the diagonal from min to max. There is no index buffer, so
            // each quad takes six vertices, and ten quads take 60.
            corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
            corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
            corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
            corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
            corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
            corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
        }
    }
    if (s.textVertices.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.atlasTexture);
    // Asked only after all labels are laid out, so one upload serves the whole frame, and none is
    // needed while the atlas is unchanged.
    if (s.atlas.dirty()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, s.atlas.pixels().data());
        s.atlas.MarkUploaded();
    }
    glUseProgram(s.textProgram);
    Uniform(s.textProgram, "uViewProjection", camera.viewProjection);
    glUniform1i(glGetUniformLocation(s.textProgram, "uAtlas"), 0);
    // The size of one atlas texel in texture coordinates.
    glUniform2f(glGetUniformLocation(s.textProgram, "uTexel"), 1.0f / GlyphAtlas::kSize,
                1.0f / GlyphAtlas::kSize);
    glBindVertexArray(s.textVao);
    if (!s.text.Upload(s.textVertices.data(), s.textVertices.size() * sizeof(TextVertex))) return;
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.textVertices.size()));
    ++drawCalls_;
}

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    // Renderbuffers are enough here, as the picture is only blitted or read back and not sampled.
    // The new framebuffer stays bound after construction.
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Recorded rather than reported: construction goes on even if the driver rejects the
    // combination.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

OffscreenTarget::~OffscreenTarget() {
    // Drawing goes to the window again afterwards, whichever framebuffer was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void OffscreenTarget::BlitToWindow(int x, int y, int width, int height) const {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test would limit both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    // The whole window is cleared, so whatever the target rectangle leaves uncovered turns black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // The picture is stretched to the rectangle with linear filtering; x and y count from the
    // window's lower left corner.
    glBlitFramebuffer(0, 0, width_, height_, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> OffscreenTarget::ReadPixels() const {
    std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first; images are stored top row first.
    const size_t stride = static_cast<size_t>(width_) * 4;
    // Rows are swapped in pairs from the outside in. With a height of 5, rows 0 and 4 and rows 1
    // and 3 change places, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         rows.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride));
    return rows;
}

} // namespace platform
