// One frame of the current engine's scenes on screen: collect what to draw, take the main camera,
// submit through GL. The window and the screenshot own one each, for the life of their GL context.
#pragma once

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/SceneCollector.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class SceneRenderer {
public:
    static std::unique_ptr<SceneRenderer> Create(const std::filesystem::path& assetsDir, std::string& error);

    // Draws into the bound framebuffer, `width` x `height` pixels.
    void RenderFrame(int width, int height);
    const ViewCamera& camera() const { return camera_; }
    const DrawList& drawList() const { return list_; }
    int drawCalls() const { return gl_->drawCalls(); }

private:
    explicit SceneRenderer(std::unique_ptr<GlRenderer> gl) : gl_(std::move(gl)) {}
    std::unique_ptr<GlRenderer> gl_;
    SceneCollector collector_;
    DrawList list_;
    ViewCamera camera_;
};

} // namespace platform
