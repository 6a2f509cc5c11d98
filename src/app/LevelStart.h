// `--level N`: a designer's jump straight to any level. The run plays on a fresh scratch store
// unless --data-dir names one, so that a jump never moves the player's own progress.
#pragma once

#include "app/CommandLine.h"
#include "app/scenario/ScenarioPlay.h"

#include <optional>

class LevelStart {
public:
    // Points `options` at a scratch store when it asks for a level and names no data folder; the
    // folder goes with this object.
    explicit LevelStart(CommandLine& options);

    // Stores the level asked for as the player's level, in the store of the engine just built;
    // called before the first scene, which reads it.
    static void Apply(const CommandLine& options);

private:
    std::optional<ScratchDataDir> scratch_;
};
