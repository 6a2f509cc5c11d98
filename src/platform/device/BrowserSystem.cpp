// Kept apart from Browser.cpp so that only programs that call UseSystemBrowser (the window front
// end, which links SDL) need SDL.
#include "platform/device/Browser.h"

#include "platform/util/Log.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace platform {
namespace {

// SDL hands the address to xdg-open in a process it does not wait for, so it reports success even
// when there is no such program: look for one first.
bool HasOpener() {
#if defined(__linux__)
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const size_t colon = std::min(rest.find(':'), rest.size());
        const std::filesystem::path candidate =
            std::filesystem::path(std::string(rest.substr(0, colon))) / "xdg-open";
        if (colon > 0 && access(candidate.c_str(), X_OK) == 0) return true;
        rest.remove_prefix(std::min(colon + 1, rest.size()));
    }
    return false;
#else
    return true;
#endif
}

} // namespace

void Browser::UseSystemBrowser() {
    backend_ = [](const std::string& url) {
        if (!HasOpener()) {
            Log::Error("Browser: no program to open web pages with (xdg-open) on the PATH");
            return false;
        }
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Log::Error(std::string("Browser: ") + SDL_GetError());
        return false;
    };
}

} // namespace platform
