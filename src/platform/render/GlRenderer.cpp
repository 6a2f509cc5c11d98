#include "platform/render/GlRenderer.h"

#include "platform/render/DriverAllocations.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/util/Log.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace platform {

namespace {

constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kInstance = 3, kColor = 7;
constexpr float kFogDistanceShare = 0.55f; // of the far plane

struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

struct TextVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

void Uniform(GLuint program, const char* name, const Matrix4& m) {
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
        glVertexAttribPointer(kInstance + c, columnFloats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset + c * columnBytes));
        glVertexAttribDivisor(kInstance + c, 1);
    }
    for (int c = columns; c < 4; ++c)
        glDisableVertexAttribArray(kInstance + c);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset + columns * columnBytes));
    glVertexAttribDivisor(kColor, 1);
}

} // namespace

struct GlRenderer::State {
    std::filesystem::path assetsDir;
    GLuint meshProgram = 0, spotProgram = 0, textProgram = 0;
    std::array<GpuMesh, static_cast<size_t>(MeshKind::Count)> meshes;
    GlStreamBuffer instances, shadows, particles, text;
    GLuint textVao = 0, atlasTexture = 0;
    std::unordered_map<std::string, GLuint> textures; // 0: could not be read
    GlyphAtlas atlas;
    std::vector<TextVertex> textVertices;

    ~State() {
        for (GpuMesh& m : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vertices);
            glDeleteBuffers(1, &m.indices);
        }
        for (auto& [name, id] : textures)
            glDeleteTextures(1, &id);
        glDeleteVertexArrays(1, &textVao);
        glDeleteTextures(1, &atlasTexture);
        glDeleteProgram(meshProgram);
        glDeleteProgram(spotProgram);
        glDeleteProgram(textProgram);
    }

    GLuint Texture(const std::string& name) {
        if (auto it = textures.find(name); it != textures.end()) return it->second;
        int w = 0, h = 0, channels = 0;
        const std::filesystem::path path = assetsDir / name;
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
    if (s->meshProgram)
        s->spotProgram = LinkShaderProgram(shaders::kSpotVertex, shaders::kSpotFragment, error);
    if (s->spotProgram)
        s->textProgram = LinkShaderProgram(shaders::kTextVertex, shaders::kTextFragment, error);
    if (!s->textProgram) return nullptr;

    for (size_t k = 0; k < s->meshes.size(); ++k) {
        const MeshData data = MakeMesh(static_cast<MeshKind>(k));
        GpuMesh& m = s->meshes[k];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        glGenBuffers(1, &m.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
    }

    glGenVertexArrays(1, &s->textVao);
    glBindVertexArray(s->textVao);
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(s)));
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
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

    // All instances of the frame in one upload; each bucket draws its slice.
    static_assert(sizeof(MeshInstance) == 16 * sizeof(float));
    size_t total = list.instanceCount();
    auto* written = static_cast<MeshInstance*>(s.instances.Map(total * sizeof(MeshInstance)));
    if (written) {
        for (const DrawBucket& b : list.buckets())
            written = std::copy(b.instances.begin(), b.instances.end(), written);
        s.instances.Unmap();
    }

    glUseProgram(s.meshProgram);
    Uniform(s.meshProgram, "uViewProjection", camera.viewProjection);
    Uniform(s.meshProgram, "uLight", list.lightDirection);
    Uniform(s.meshProgram, "uCamera", camera.position);
    Uniform(s.meshProgram, "uFogColor", Vector3(camera.fog.r, camera.fog.g, camera.fog.b));
    glUniform1f(glGetUniformLocation(s.meshProgram, "uFogDistance"), camera.farPlane * kFogDistanceShare);
    glUniform1i(glGetUniformLocation(s.meshProgram, "uTexture"), 0);
    // Opaque buckets first, then the translucent ones blended over them without writing depth.
    for (const bool translucent : {false, true}) {
        if (translucent) {
            BlendOverOpaque();
            glDepthMask(GL_FALSE);
        }
        size_t at = 0;
        for (const DrawBucket& b : list.buckets()) {
            if (written && b.translucent == translucent && !b.instances.empty()) DrawBucketAt(b, at);
            at += b.instances.size();
        }
    }
    glDepthMask(GL_TRUE);

    glDisable(GL_CULL_FACE);
    BlendOverOpaque();
    glDepthMask(GL_FALSE);
    auto spots = [&](GlStreamBuffer& buffer, const std::vector<ParticleDraw>& items, const Vector3& axisX,
                     const Vector3& axisY, float soft) {
        if (!buffer.Upload(items.data(), items.size() * sizeof(ParticleDraw))) return;
        static_assert(sizeof(ParticleDraw) == 8 * sizeof(float));
        glUseProgram(s.spotProgram);
        Uniform(s.spotProgram, "uViewProjection", camera.viewProjection);
        Uniform(s.spotProgram, "uAxisX", axisX);
        Uniform(s.spotProgram, "uAxisY", axisY);
        glUniform1f(glGetUniformLocation(s.spotProgram, "uSoftness"), soft);
        const GpuMesh& quad = s.meshes[static_cast<size_t>(MeshKind::Quad)];
        glBindVertexArray(quad.vao);
        InstanceAttributes(0, sizeof(ParticleDraw), 1, 4);
        glDrawElementsInstanced(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(items.size()));
        ++drawCalls_;
    };
    // Shadows lie just above the ground they were placed on.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2, -2);
    spots(s.shadows, list.shadows(), {1, 0, 0}, {0, 0, 1}, 0.7f);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawLabels(list, camera);
    spots(s.particles, list.particles(), camera.right(), camera.up(), 0.6f);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlRenderer::DrawBucketAt(const DrawBucket& b, size_t firstInstance) {
    State& s = *state_;
    const GpuMesh& mesh = s.meshes[static_cast<size_t>(b.mesh)];
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.instances.id());
    InstanceAttributes(firstInstance * sizeof(MeshInstance), sizeof(MeshInstance), 4, 3);
    const GLuint texture = b.texture.empty() ? 0 : s.Texture(b.texture);
    glUniform1i(glGetUniformLocation(s.meshProgram, "uTextured"), texture ? 1 : 0);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // Planes are seen from both sides (a floor from below on a ramp, a flag).
    const bool twoSided = b.mesh == MeshKind::Plane || b.translucent;
    if (twoSided) glDisable(GL_CULL_FACE);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(b.instances.size()));
    if (twoSided) glEnable(GL_CULL_FACE);
    ++drawCalls_;
}

void GlRenderer::DrawLabels(const DrawList& list, const ViewCamera& camera) {
    State& s = *state_;
    if (list.labels().empty() || !s.atlas.ok()) return;
    s.textVertices.clear();
    for (const LabelDraw& label : list.labels()) {
        s.atlas.Layout(label.text, [&](const GlyphAtlas::Quad& q) {
            auto corner = [&](float x, float y, float u, float v) {
                const Vector4 p = label.model * Vector4(x * label.lineHeight, y * label.lineHeight, 0, 1);
                s.textVertices.push_back({Vector3(p), {u, v}, label.color});
            };
            corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
            corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
            corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
            corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
            corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
            corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
        });
    }
    if (s.textVertices.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.atlasTexture);
    if (s.atlas.dirty()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED,
                     GL_UNSIGNED_BYTE, s.atlas.pixels().data());
        s.atlas.MarkUploaded();
    }
    glUseProgram(s.textProgram);
    Uniform(s.textProgram, "uViewProjection", camera.viewProjection);
    glUniform1i(glGetUniformLocation(s.textProgram, "uAtlas"), 0);
    glUniform2f(glGetUniformLocation(s.textProgram, "uTexel"), 1.0f / GlyphAtlas::kSize,
                1.0f / GlyphAtlas::kSize);
    glBindVertexArray(s.textVao);
    if (!s.text.Upload(s.textVertices.data(), s.textVertices.size() * sizeof(TextVertex))) return;
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(s.textVertices.size()));
    ++drawCalls_;
}

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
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
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

OffscreenTarget::~OffscreenTarget() {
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
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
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
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(y * stride),
                         rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                         rows.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride));
    return rows;
}

} // namespace platform
