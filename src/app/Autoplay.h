// A player that needs no screen: presses start, puts a finger down and drags it so that the crowd
// takes the better door of each pair and keeps clear of traps and gaps, through the real touch
// input. Used by `throng --headless --autoplay`, the end-to-end tests and the level benchmark.
#pragma once

#include "app/CommandLine.h"

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Engine;
}

struct LevelReport {
    int level = 0;
    bool success = false;
    double seconds = 0; // game time from the start control to the result
    int peakMembers = 0;
    int money = 0;

    nlohmann::json ToJson() const;
};

class Autoplay {
public:
    explicit Autoplay(platform::Engine& engine) : engine_(engine) {}

    // Plays the level of the current play scene to its result (or for `maxSeconds` of game time),
    // then moves on: the next level after a win, the same one again after a loss.
    LevelReport PlayLevel(double maxSeconds = 180);

private:
    // Where the crowd should be across the track, in the crowd rig's lateral units.
    float Aim() const;
    void Frame(float fingerX);

    platform::Engine& engine_;
};

// The `--autoplay` run: plays `levels` levels from the play scene, one JSON line per level.
int RunAutoplay(const CommandLine& options);
