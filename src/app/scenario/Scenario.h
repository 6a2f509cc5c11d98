// A scripted headless run: settings, the preferences to start from, timed actions (the start
// control, touches, taps, state dumps) and when to stop. Read from JSON; see the README.
#pragma once

#include "platform/device/Input.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct ScenarioStep {
    enum class Kind { Touch, Tap, Dump };
    // What {"do": "start"} taps.
    static constexpr const char* kStartControl = "Canvas/PlayUI/StartButton";

    double at = 0; // game-clock seconds since the first scene
    Kind kind = Kind::Dump;
    std::string touchPhase; // began, moved, stationary, ended, cancelled
    float x = 0, y = 0;
    std::string control; // a tap on this control's centre (a scene path) instead of at x, y
    std::string label;

    // The touch phase `touchPhase` names (read checks the name).
    platform::TouchPhase Phase() const;
};

struct Scenario {
    uint64_t seed = 0;
    float frameDt = 1.0f / 60.0f;
    std::map<std::string, std::variant<int, std::string>> prefs;
    std::filesystem::path gameData; // empty: the game's own configuration
    std::filesystem::path assets;   // empty: no overlay
    std::string startScene = "Prepare";
    std::vector<ScenarioStep> steps; // in time order
    double endAt = 0;                // with endOnResult: the longest run
    bool endOnResult = false;

    // The scenario in `text`, or nothing with `error` naming the file, the key and what is wrong.
    // Relative paths are taken from `baseDir`.
    static std::optional<Scenario> Parse(const std::string& text, const std::string& file,
                                         const std::filesystem::path& baseDir, std::string& error);
};
