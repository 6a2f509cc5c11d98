// Draws a DrawList with OpenGL ES 3.0 into the current context's framebuffer (or an offscreen
// target): one instanced draw per bucket, then ground shadows, labels and particles, each in one
// draw. Needs a current GL context for its whole life; created once per window or screenshot.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class GlRenderer {
public:
    // Compiles the shaders and builds the meshes; nothing (with `error` saying why) when the context
    // cannot. Textures are read from `assetsDir`.
    static std::unique_ptr<GlRenderer> Create(std::filesystem::path assetsDir, std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render(const DrawList& list, const ViewCamera& camera, int width, int height);
    // Draw calls of the last Render.
    int drawCalls() const { return drawCalls_; }
    // The most meshes one draw covers (the mesh shader's table).
    static constexpr size_t kMaxSharedMeshes = 8;

private:
    struct State;
    explicit GlRenderer(std::unique_ptr<State> state);
    // Draws one pass's buckets (opaque or translucent) from `firstInstance` of the instance buffer,
    // neighbours sharing a draw where they can; the instance after the pass's last.
    size_t DrawPass(const DrawList& list, bool translucent, size_t firstInstance);
    // One draw of a bucket, or of several untextured buckets drawn alike; the instance after theirs.
    size_t DrawBuckets(std::span<const DrawBucket* const> buckets, size_t firstInstance);
    void DrawLabels(const DrawList& list, const ViewCamera& camera);
    std::unique_ptr<State> state_;
    int drawCalls_ = 0;
};

// An offscreen colour and depth target of a fixed size, bound for drawing while it lives.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    bool complete() const { return complete_; }
    // Binds the target for drawing again (after another framebuffer was bound).
    void Bind() const;
    // Clears the window's framebuffer to black and copies the picture, scaled, into the rectangle
    // at x, y (pixels, origin bottom left) of width by height.
    void BlitToWindow(int x, int y, int width, int height) const;
    // RGBA rows, top row first.
    std::vector<uint8_t> ReadPixels() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
    bool complete_ = false;
};

} // namespace platform
