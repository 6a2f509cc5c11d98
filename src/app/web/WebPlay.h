// The game in a browser page: the window session driven by the page's animation frames on real
// time, the store in IndexedDB, the page's vibration. With --autoplay (the page's ?autoplay) it
// runs on the fixed frame clock and, once a player's drag has started a level, the autoplay's
// seeded finger plays it to its result, as `throng --headless --autoplay` does; the player then
// takes the result screen's buttons. Lives as long as the page.
#pragma once

#include "app/CommandLine.h"

#include <string>

// Mounts the store and starts the game once it has loaded; returns at once.
void StartWebPlay(const CommandLine& options);

// The state a test reads from the page: the headless dump's snapshot, with the page's frames, the
// store's syncs and kept values, and the screen places of the controls a player taps.
std::string WebPlayState();
