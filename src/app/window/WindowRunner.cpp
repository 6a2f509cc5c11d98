#include "app/window/WindowRunner.h"

#include "app/window/WindowSession.h"

#include <SDL2/SDL.h>

namespace {
constexpr double kFrameMilliseconds = 1000.0 / 60;
} // namespace

int RunWindow(const CommandLine& options) {
    int exitCode = 0;
    const std::unique_ptr<WindowSession> session = WindowSession::Start(options, exitCode);
    if (!session) return exitCode;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previousStart = 0;
    for (bool running = true; running;) {
        // The game runs on real time, as on a phone: a slow frame moves it on by as long as it took
        // (the engine caps a frame at a third of a second) instead of slowing the game down.
        const Uint64 start = SDL_GetPerformanceCounter();
        const float elapsed = previousStart ? static_cast<float>((start - previousStart) / ticksPerSecond)
                                            : session->frameTime();
        previousStart = start;
        running = session->Frame(elapsed);
        // Vsync paces the loop; without it (some drivers ignore the request) wait out the frame.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000 / ticksPerSecond;
        if (spent < kFrameMilliseconds) SDL_Delay(static_cast<Uint32>(kFrameMilliseconds - spent));
    }
    return 0;
}
