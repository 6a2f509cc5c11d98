// How the autoplay plays: how it steers and whether it spends its coins on the upgrade panel. The
// default is the careful player of `--autoplay`; the balance report's policies are variations of it.
#pragma once

#include <cstdint>

struct AutoplayStyle {
    // Seconds between what the player sees and where the finger goes (a newcomer reacts late).
    double reactionSeconds = 0;
    // Lateral units of error on the aim, drawn afresh every `noiseSeconds`.
    float aimNoise = 0;
    double noiseSeconds = 1;
    // Steers to random places across the track, looking at nothing ahead.
    bool aimless = false;
    // Buys the cheapest useful upgrade (crowd size or attack) for as long as the coins last.
    bool buysUpgrades = false;
    // Seeds the player's own dice (noise, random steering), apart from the game's random source.
    uint64_t seed = 1;
};
