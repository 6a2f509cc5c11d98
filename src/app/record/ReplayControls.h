// The keys of a replay in the window and the clock they run: space pauses and resumes, "." plays
// one frame (and pauses), "[" and "]" halve and double the speed between x0.25 and x8. Recorded
// frames are played as real time (times the speed) covers their lengths. Lives with the window.
#pragma once

#include "app/record/Replay.h"

#include <string>

union SDL_Event;

// Where a replay's picture, drawn at the recorded screen size, goes in the window: as large as fits,
// its shape kept, centred (pixels, origin bottom left).
struct PictureRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PictureRect&) const = default;
};
PictureRect FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

class ReplayControls {
public:
    // True when the event was one of the replay's keys.
    bool Handle(const SDL_Event& event);
    // Plays the recorded frames that `realSeconds` of the window's time covers; how many.
    int Advance(float realSeconds, Replay& replay);
    // "replay 12.3 s / 40.0 s  x2  paused", for the window's title; says where it parted or ended.
    std::string Title(const Replay& replay) const;

private:
    bool paused_ = false;
    bool stepOne_ = false;
    double speed_ = 1;
    double owed_ = 0; // seconds of recorded time that real time has covered and not yet played
};
