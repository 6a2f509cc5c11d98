// A scripted headless run: settings, the preferences to start from, timed actions (the start
// control, touches, taps, state dumps) and when to stop. Read from JSON; see the README.
#pragma once

#include "app/record/RecordedFrame.h"
#include "platform/device/Input.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct ScenarioStep {
    enum class Kind { Touch, Tap, Resize, Dump };
    // What {"do": "start"} taps.
    static constexpr const char* kStartControl = "Canvas/PlayUI/StartButton";

    double at = 0; // game-clock seconds since the first scene
    Kind kind = Kind::Dump;
    std::string touchPhase; // began, moved, stationary, ended, cancelled
    float x = 0, y = 0;
    int width = 0, height = 0; // a resize's new screen size in pixels
    std::string control;       // a tap on this control's centre (a scene path) instead of at x, y
    std::string label;

    // The touch phase `touchPhase` names (read checks the name).
    platform::TouchPhase Phase() const;
};

struct Scenario {
    uint64_t seed = 0;
    float frameDt = 1.0f / 60.0f;
    std::map<std::string, std::variant<int64_t, std::string>> prefs;
    std::filesystem::path gameData; // empty: the game's own configuration
    std::filesystem::path assets;   // empty: no overlay
    std::string startScene = "Prepare";
    std::vector<ScenarioStep> steps; // in time order
    double endAt = 0;                // with endOnResult: the longest run
    bool endOnResult = false;
    // A recording (app/record/): its frames, replayed in place of steps and end; the screen size it
    // began with; whether a person closed its advertisements (the window) or the settings did.
    std::vector<RecordedFrame> recorded;
    int screenWidth = 0, screenHeight = 0; // 0: the input's default
    bool interactiveAds = false;
    bool dev = false; // the developer controls are shown, as with `throng --dev`

    // The scenario in `text` (a JSON object, or a recording's JSON lines), or nothing with `error`
    // naming the file, the key (and for a recording the line) and what is wrong. Relative paths are
    // taken from `baseDir`.
    static std::optional<Scenario> Parse(const std::string& text, const std::string& file,
                                         const std::filesystem::path& baseDir, std::string& error);
};
