/*
 * Turns key presses and elapsed window time into calls of Replay::StepFrame, and places the
 * picture in the window. Handle changes the pause, single-step and speed settings; Advance, meant
 * to run once per window frame, reads them and pays out the time held in owed_.
 */
#include "app/record/ReplayControls.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

bool ReplayControls::Handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    switch (event.key.keysym.sym) {
    case SDLK_SPACE:
        paused_ = !paused_;
        // Time saved up before the pause is dropped, so resuming does not start with a burst of
        // frames.
        owed_ = 0;
        return true;
    case SDLK_PERIOD:
        paused_ = true;
        stepOne_ = true;
        return true;
    case SDLK_LEFTBRACKET:
        speed_ = std::max(0.25, speed_ / 2);
        return true;
    case SDLK_RIGHTBRACKET:
        speed_ = std::min(8.0, speed_ * 2);
        return true;
    default:
        return false;
    }
}

int ReplayControls::Advance(float realSeconds, Replay& replay) {
    const auto more = [&replay] {
        return replay.framesPlayed() < replay.frameCount() && replay.parting().empty();
    };
    if (stepOne_) {
        stepOne_ = false;
        if (!more()) return 0;
        // The result is not used: StepFrame also returns false after playing the last frame, and
        // that frame still counts as played.
        replay.StepFrame();
        return 1;
    }
    if (paused_) return 0;
    // A stall of the window (a drag, a breakpoint) does not make the replay race to catch up.
    constexpr double kMostOwed = 0.5;
    owed_ = std::min(owed_ + realSeconds * speed_, kMostOwed * speed_);
    int played = 0;
    // What is left over waits for the next call: with 0.040 s owed and frames of 0.016 s, two
    // frames play and 0.008 s stays.
    while (more() && owed_ >= replay.nextFrameSeconds()) {
        owed_ -= replay.nextFrameSeconds();
        replay.StepFrame();
        ++played;
    }
    return played;
}

std::string ReplayControls::Title(const Replay& replay) const {
    char text[160];
    // The first match wins, so a replay that has parted says so even when it is also paused or at
    // its end.
    const char* state = !replay.parting().empty()                      ? "  parted from the recording"
                        : replay.framesPlayed() >= replay.frameCount() ? "  ended"
                        : paused_                                      ? "  paused"
                                                                       : "";
    std::snprintf(text, sizeof text, "Throng replay  %.2f s / %.2f s  frame %zu / %zu  x%g%s",
                  replay.seconds(), replay.totalSeconds(), replay.framesPlayed(), replay.frameCount(), speed_,
                  state);
    return text;
}

PictureRect FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
    // The tighter side decides: 1080 x 1920 in a 540 x 1200 window gives min(0.5, 0.625), so 540 x
    // 960 with 120 pixels below and above.
    const double scale = std::min(static_cast<double>(windowWidth) / std::max(1, pictureWidth),
                                  static_cast<double>(windowHeight) / std::max(1, pictureHeight));
    const int width = static_cast<int>(std::lround(pictureWidth * scale));
    const int height = static_cast<int>(std::lround(pictureHeight * scale));
    return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}
