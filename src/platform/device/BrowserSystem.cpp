// Kept apart from Browser.cpp so that only programs that call UseSystemBrowser (the window front
// end, which links SDL) need SDL.
#include "platform/device/Browser.h"

#include <SDL2/SDL.h>

namespace platform {

void Browser::UseSystemBrowser() {
    backend_ = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

} // namespace platform
