/*
 * Loads a scripted scenario, prepares an engine for it and runs its steps against the game clock.
 * ScenarioEngineOptions supplies the options an engine is built with, SetUpScenario then installs
 * the scenario's data and preferences, and PlayScript loads the start scene and steps frame by
 * frame. ScratchDataDir gives a run without a data folder a temporary one and removes it when it
 * goes out of scope, so it has to outlive the engine's use of that folder.
 */
#include "app/scenario/ScenarioPlay.h"

#include "app/GameComponents.h"
#include "app/InterfaceTap.h"
#include "platform/device/Input.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Time.h"
#include "platform/util/Log.h"

#include <chrono>
#include <fstream>
#include <sstream>

using namespace platform;

std::optional<Scenario> LoadScenario(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "scenario '" + file.string() + "' cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Relative paths in the scenario count from the folder the scenario file lies in.
    return Scenario::Parse(text.str(), file.string(), file.parent_path(), error);
}

ScratchDataDir::ScratchDataDir(CommandLine& options, const std::string& prefix) {
    // folder_ stays empty when the caller chose a data folder, and the destructor takes that as
    // the sign to delete nothing.
    if (!options.dataDir.empty()) return;
    // The clock's tick count sets the folders of separate runs apart. The path is just put
    // together here; the folder is not created.
    folder_ = std::filesystem::temp_directory_path() /
              (prefix + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    options.dataDir = folder_;
}

ScratchDataDir::~ScratchDataDir() {
    if (folder_.empty()) return;
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

EngineOptions ScenarioEngineOptions(const CommandLine& options, const Scenario& scenario) {
    EngineOptions o = options.ForEngine();
    // A seed from the command line wins over the scenario's.
    if (!options.seed) o.seed = scenario.seed;
    o.frameTime = scenario.frameDt;
    o.developerBuild = o.developerBuild || scenario.dev;
    return o;
}

void SetUpScenario(Engine& engine, const Scenario& scenario) {
    if (!scenario.assets.empty()) engine.app().AddAssetOverlay(scenario.assets);
    if (!scenario.gameData.empty()) engine.app().OverrideResource("game_data", scenario.gameData);
    RegisterGameComponents();
    for (const auto& [key, value] : scenario.prefs) {
        // Whole numbers keep all 64 bits: a stored value past the int range must reach the game's
        // checks as it is, not wrapped.
        if (const int64_t* number = std::get_if<int64_t>(&value))
            PlayerPrefs::SetInt64(key, *number);
        else
            PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
}

namespace {

// Where a tap step lands; a named control that is not on screen is an error line, and no tap.
std::optional<Vector2> TapPoint(const ScenarioStep& step) {
    if (step.control.empty()) return Vector2(step.x, step.y);
    std::optional<Vector2> centre = ControlCentre(step.control);
    if (!centre)
        Log::Error("scenario: no control '" + step.control + "' to tap at " + std::to_string(step.at) + " s");
    return centre;
}

} // namespace

void PlayScript(Engine& engine, const Scenario& scenario, double until,
                const std::function<void(const std::string& label)>& dump,
                const std::function<bool()>& afterFrame) {
    SceneManager::LoadScene(scenario.startScene);
    size_t next = 0;
    // Each tap lifts its finger the frame after; taps of one frame are fingers of their own.
    std::vector<Vector2> tapReleases, tapsNow;
    // One pass is one frame: releases of the last frame's taps, then the steps that are due, then
    // the engine.
    while (Time::time() < until) {
        InputState& input = Input::state();
        input.touches.clear();
        // A finger's number is its place in the list, the same number it was pressed with, so each
        // release meets its own press.
        for (size_t i = 0; i < tapReleases.size(); ++i)
            input.touches.push_back({static_cast<int>(i), tapReleases[i], {0, 0}, TouchPhase::Ended});
        tapsNow.clear();
        // Takes all steps due by now: with frames of 0.5 s, steps at 0.6 and 1.0 both run in the
        // frame that starts at 1.0.
        for (; next < scenario.steps.size() && scenario.steps[next].at <= Time::time(); ++next) {
            const ScenarioStep& step = scenario.steps[next];
            switch (step.kind) {
            case ScenarioStep::Kind::Touch:
                input.touches = {{0, {step.x, step.y}, {0, 0}, step.Phase()}};
                break;
            case ScenarioStep::Kind::Tap:
                if (const std::optional<Vector2> at = TapPoint(step)) {
                    input.touches.push_back(
                        {static_cast<int>(tapsNow.size()), *at, {0, 0}, TouchPhase::Began});
                    tapsNow.push_back(*at);
                }
                break;
            case ScenarioStep::Kind::Resize:
                // Unlike the touches, which are cleared every frame, the size holds until another
                // step changes it.
                input.screenWidth = step.width;
                input.screenHeight = step.height;
                break;
            case ScenarioStep::Kind::Dump:
                // Runs before the engine steps, so it shows the state the previous frame left.
                if (dump) dump(step.label);
                break;
            }
        }
        // This frame's presses become the next frame's releases; the old releases land in tapsNow
        // and are cleared on the next pass.
        tapReleases.swap(tapsNow);
        engine.Step(scenario.frameDt);
        // A true result ends the run before `until`; without a callback, time alone ends it.
        if (afterFrame && afterFrame()) break;
    }
}
