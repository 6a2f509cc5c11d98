// An SDL window with an OpenGL ES 3.0 context, current on the calling thread while it lives:
// visible for play, hidden for screenshots (with SDL_VIDEODRIVER=offscreen no display is needed).
// Owns SDL's video subsystem for its lifetime.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

class GlWindow {
public:
    struct Options {
        std::string title = "Throng";
        int width = 540, height = 960;
        bool visible = true;
        bool vsync = true;
    };
    // Nothing, with `error` saying why, when SDL or the context cannot start.
    static std::unique_ptr<GlWindow> Open(const Options& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* window() const { return window_; }
    // The drawable size in pixels (differs from the window size on high-density screens).
    void DrawableSize(int& width, int& height) const;
    void Present();

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

} // namespace platform
