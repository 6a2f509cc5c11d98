// What a scenario run and a scenario screenshot share: reading the file, setting the engine up as
// the scenario describes, and playing its script frame by frame.
#pragma once

#include "app/CommandLine.h"
#include "app/scenario/Scenario.h"
#include "platform/frame/Engine.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The scenario in `file`, or nothing with `error` saying why (the file cannot be opened, or what
// Scenario::Parse found wrong). Relative paths inside it are taken from the file's folder.
std::optional<Scenario> LoadScenario(const std::filesystem::path& file, std::string& error);

// Points `options` at a fresh folder under the system's temporary one when it names no data folder,
// so that a scripted run starts from the store it describes and never touches the player's; the
// folder goes with this object.
class ScratchDataDir {
public:
    ScratchDataDir(CommandLine& options, const std::string& prefix);
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

private:
    std::filesystem::path folder_; // empty: the command line's own
};

// The engine's options for a run of `scenario`: the command line's, with the scenario's frame
// time, and its seed unless the command line gives one.
platform::EngineOptions ScenarioEngineOptions(const CommandLine& options, const Scenario& scenario);

// The scenario's asset overlay and game data, the game's components, then its starting preferences.
void SetUpScenario(platform::Engine& engine, const Scenario& scenario);

// Loads the start scene and plays the script: each frame the steps that are due (the start
// control, touches, taps, which lift the frame after they land; dump steps go to `dump`), then one
// engine step, then `afterFrame`. Stops once the game clock reaches `until`, or after a frame for
// which `afterFrame` returns true.
void PlayScript(platform::Engine& engine, const Scenario& scenario, double until,
                const std::function<void(const std::string& label)>& dump,
                const std::function<bool()>& afterFrame = {});
