/*
 * Starts SDL video, opens a window and creates an OpenGL ES 3.0 context for it, giving up with a
 * message at the first of these steps that fails. Until the GlWindow object exists, Open must shut
 * SDL video down itself; from then on the destructor does so on every early return. The destructor
 * takes things down in reverse: context, window, video subsystem.
 */
#include "platform/render/GlWindow.h"

#include "platform/render/DriverAllocations.h"

#include <SDL2/SDL.h>

namespace platform {

namespace {
// With no display SDL falls back to a driver that shows nothing; a window asked to be seen must say
// so instead of running invisibly, unless the caller chose such a driver on purpose.
bool DisplayFound() {
    // A non-empty SDL_VIDEODRIVER counts as the caller's choice, even when it names a driver that
    // shows nothing.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) return true;
    // Null until SDL video has started, so Open starts it before asking.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0;
}
} // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const Options& options, std::string& error) {
    const DriverAllocations driver;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video cannot start: ") + SDL_GetError();
        return nullptr;
    }
    if (options.visible && !DisplayFound()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display to show the window on (DISPLAY and WAYLAND_DISPLAY name none): play on a "
                "desktop, or use --headless or --screenshot; SDL_VIDEODRIVER=offscreen runs it unseen";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<GlWindow> w(new GlWindow());
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) {
        error = std::string("the window cannot open: ") + SDL_GetError();
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made this one. A driver
    // that refuses the interval does not stop the window from opening.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return w;
}

GlWindow::~GlWindow() {
    const DriverAllocations driver; // tearing down allocates too
    // Either handle may be null here, when Open gave up partway.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::Present() {
    SDL_GL_SwapWindow(window_);
}

} // namespace platform
