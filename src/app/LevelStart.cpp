/*
 * Gives a run with a requested level its scratch store and stored level; otherwise does nothing.
 */
#include "app/LevelStart.h"

#include "data/G.h"
#include "platform/device/Prefs.h"

LevelStart::LevelStart(CommandLine& options) {
    if (options.level) scratch_.emplace(options, "throng-level-");
}

void LevelStart::Apply(const CommandLine& options) {
    if (options.level) platform::PlayerPrefs::SetInt(G::LEVEL, *options.level);
}
