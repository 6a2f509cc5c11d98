// One run of the game in a window, frame by frame: the engine, the renderers, sound, input, the
// advertisement overlay and a replay or recording when the command line asks. The desktop loop
// (RunWindow) and the browser's animation frames both call Frame() until it says to stop. Lives as
// long as the window.
#pragma once

#include "app/CommandLine.h"

#include <functional>
#include <memory>

class WindowSession {
public:
    // Nothing, with the exit code in `exitCode` and the reason logged, when the game cannot start.
    static std::unique_ptr<WindowSession> Start(const CommandLine& options, int& exitCode);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // One frame of `elapsed` seconds: the window's events, then `beforeStep` (which may set this
    // frame's input over the window's), then the engine's step and the picture. False once the
    // window has been closed.
    bool Frame(float elapsed, const std::function<void()>& beforeStep = {});
    // The engine's fixed frame time, for the first frame.
    float frameTime() const;

    struct Parts;

private:
    explicit WindowSession(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> parts_;
};
