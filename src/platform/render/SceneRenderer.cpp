/*
 * Creates the GL side first, so that no scene renderer exists without it, then runs each frame as
 * camera, viewer, collection and drawing, in that order.
 */
#include "platform/render/SceneRenderer.h"

namespace platform {

std::unique_ptr<SceneRenderer> SceneRenderer::Create(const std::filesystem::path& assetsDir,
                                                     std::string& error) {
    std::unique_ptr<GlRenderer> gl = GlRenderer::Create(assetsDir, error);
    if (!gl) return nullptr;
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(gl)));
}

void SceneRenderer::RenderFrame(int width, int height) {
    // A height of 0 divides by 1 instead; 1920 x 1080 gives about 1.78.
    camera_ = ViewCamera::FromScene(static_cast<float>(width) / static_cast<float>(std::max(1, height)));
    list_.SetViewer(camera_.position, camera_.PixelsPerUnit(height));
    collector_.CollectCurrent(list_);
    gl_->Render(list_, camera_, width, height);
}

} // namespace platform
