/*
 * Reads a recording's text into a Scenario whose `recorded` list holds the frames.
 * LooksLikeRecording recognises one by its first line; ParseRecording then has ReadHeader turn
 * that line into settings and reads the others one by one with RecordedFrame::FromJson. A fault is
 * reported with the file, the line number and the key. Only a last line cut off in the middle is
 * forgiven, so that a run that was killed can still be replayed.
 */
#include "app/record/RecordingFile.h"

#include "app/scenario/ScenarioPlay.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

using Json = nlohmann::json;

namespace {

constexpr const char* kHeaderOnlyKeys[] = {"recording", "screen", "interactive_ads"};
constexpr const char* kSettingKeys[] = {"seed", "frame_dt", "prefs", "game_data", "assets", "start_scene"};

std::optional<Json> ParseLine(const std::string& line) {
    try {
        return Json::parse(line);
    } catch (const Json::exception&) { // a broken line, or a number too large for a double
        return std::nullopt;
    }
}

std::string FirstLine(const std::string& text) {
    // Without a newline, find gives npos and substr returns the whole text.
    return text.substr(0, text.find('\n'));
}

// Needs an object that has "recording", as LooksLikeRecording makes sure. `out` is replaced as a
// whole by the parsed settings, so the screen and the ads setting, which Scenario::Parse is not
// given, are filled in after that.
bool ReadHeader(const Json& header, const std::string& where, const std::filesystem::path& baseDir,
                Scenario& out, std::string& error) {
    auto fail = [&](const std::string& key, const std::string& what) {
        error = where + ": " + key + ": " + what;
        return false;
    };
    for (auto it = header.begin(); it != header.end(); ++it)
        if (std::find(std::begin(kHeaderOnlyKeys), std::end(kHeaderOnlyKeys), it.key()) ==
                std::end(kHeaderOnlyKeys) &&
            std::find(std::begin(kSettingKeys), std::end(kSettingKeys), it.key()) == std::end(kSettingKeys))
            return fail(it.key(), "unknown key in a recording's header");
    if (header["recording"] != 1) return fail("recording", "this build reads recordings of version 1");
    // The settings read as a scenario's do, with the same checks; a recording replays its frames
    // instead of steps, so the end is a placeholder.
    Json settings = {{"end", {{"at", 1}}}};
    for (const char* key : kSettingKeys)
        if (header.contains(key)) settings[key] = header[key];
    std::optional<Scenario> parsed = Scenario::Parse(settings.dump(), where, baseDir, error);
    if (!parsed) return false;
    out = std::move(*parsed);
    if (header.contains("screen")) {
        const Json& screen = header["screen"];
        // Gives 0 for whatever is not a whole number from 0 up, so -5, 1280.5 and a text all fail
        // the test for at least 1. The value stays 64 bits wide until the upper limit is checked,
        // so a huge number cannot wrap into range.
        const auto side = [](const Json& n) {
            return n.is_number_unsigned() ? n.get<uint64_t>() : uint64_t{0};
        };
        if (!screen.is_array() || screen.size() != 2 || side(screen[0]) < 1 || side(screen[1]) < 1 ||
            side(screen[0]) > 16384 || side(screen[1]) > 16384)
            return fail("screen", "expected [width, height] of 1 to 16384 pixels");
        out.screenWidth = static_cast<int>(side(screen[0]));
        out.screenHeight = static_cast<int>(side(screen[1]));
    }
    if (header.contains("interactive_ads")) {
        if (!header["interactive_ads"].is_boolean()) return fail("interactive_ads", "expected true or false");
        out.interactiveAds = header["interactive_ads"].get<bool>();
    }
    return true;
}

} // namespace

bool LooksLikeRecording(const std::string& text) {
    const std::optional<Json> first = ParseLine(FirstLine(text));
    return first && first->is_object() && first->contains("recording");
}

// Call it only for a text that LooksLikeRecording accepts: the first line's parse result is used
// without a test.
std::optional<Scenario> ParseRecording(const std::string& text, const std::string& file,
                                       const std::filesystem::path& baseDir, std::string& error) {
    Scenario scenario;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    if (!ReadHeader(*ParseLine(line), file + ": line 1", baseDir, scenario, error)) return std::nullopt;
    // Counts each line with its newline to find out whether the last one had any. For "H\nF", 3
    // characters, the count after F is 4, so F was cut off; for "H\nF\n" it is 4 of 4 and F is
    // complete. A cut-off line that still parses as JSON is read like the others.
    size_t consumed = line.size() + 1;
    for (size_t number = 2; std::getline(in, line); ++number) {
        consumed += line.size() + 1;
        const bool cutOff = consumed > text.size(); // no newline after it: the writer never finished it
        const std::string where = file + ": line " + std::to_string(number);
        if (line.empty()) continue;
        const std::optional<Json> json = ParseLine(line);
        if (!json) {
            if (cutOff) break;
            error = where + ": not valid JSON";
            return std::nullopt;
        }
        RecordedFrame frame;
        std::string fault;
        if (!RecordedFrame::FromJson(*json, frame, fault)) {
            error = where + ": " + fault;
            return std::nullopt;
        }
        std::vector<RecordedFrame>& frames = scenario.recorded;
        if (RecordedFrame::IsSnapshotOnly(*json)) {
            // Frame lines come in order, so a snapshot's frame can only be the last one read. It
            // is attached there and the line skips the sequence check below, which would refuse a
            // repeated number.
            if (frames.empty() || frames.back().frame != frame.frame) {
                error = where + ": frame: a snapshot line follows the line of its own frame";
                return std::nullopt;
            }
            frames.back().snapshot = frame.snapshot;
            continue;
        }
        const int64_t expected = frames.empty() ? 1 : frames.back().frame + 1;
        if (frame.frame != expected) {
            error = where + ": frame: expected frame " + std::to_string(expected) + ", found " +
                    std::to_string(frame.frame) + " (frames run 1, 2, 3, ... with none left out)";
            return std::nullopt;
        }
        frames.push_back(std::move(frame));
    }
    // Also reached when the only frame line was cut off and dropped.
    if (scenario.recorded.empty()) {
        error = file + ": a recording with no frames";
        return std::nullopt;
    }
    return scenario;
}

std::optional<Scenario> LoadRecording(const std::filesystem::path& file, std::string& error) {
    std::optional<Scenario> scenario = LoadScenario(file, error);
    // ParseRecording never returns an empty list of frames, so an empty one here means that the
    // file was a scripted scenario.
    if (scenario && scenario->recorded.empty()) {
        error = file.string() + ": a scripted scenario, not a recording (it runs with --headless --scenario)";
        return std::nullopt;
    }
    return scenario;
}
