/*
 * Reads a scenario's JSON text into a Scenario, checking each value before it is stored.
 * Scenario::Parse walks the top-level keys and leaves the type checks and the single steps to
 * Reader, which also writes the error message. The first fault ends the reading and no partly
 * filled scenario is returned. Keys that are left out keep the defaults of the struct, except
 * "end", which is required.
 */
#include "app/scenario/Scenario.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using Json = nlohmann::json;

namespace {

// Holds the file name for messages and a reference to the caller's error text, which must outlive
// it. A method that returns false has already written the error, so callers just pass the failure
// on.
class Reader {
public:
    Reader(std::string file, std::string& error) : file_(std::move(file)), error_(error) {}

    // Returns false so that a check can report and leave in one statement. A message reads like
    // "run.json: steps[2].at: negative time".
    bool Fail(const std::string& where, const std::string& what) {
        error_ = file_ + ": " + where + ": " + what;
        return false;
    }
    bool Number(const Json& j, const std::string& where, double& out) {
        if (!j.is_number()) return Fail(where, "expected a number, found " + std::string(j.type_name()));
        out = j.get<double>();
        return true;
    }
    bool Text(const Json& j, const std::string& where, std::string& out) {
        if (!j.is_string()) return Fail(where, "expected a text, found " + std::string(j.type_name()));
        out = j.get<std::string>();
        return true;
    }
    // Reads one entry of "steps". The keys are tried in the order "do", "touch", "dump" and the
    // first one present decides the kind, so a step with both "do" and "dump" is an action.
    bool Step(const Json& j, const std::string& where, ScenarioStep& step) {
        if (!j.is_object()) return Fail(where, "expected an object");
        if (!j.contains("at")) return Fail(where, "missing 'at'");
        if (!Number(j["at"], where + ".at", step.at)) return false;
        if (step.at < 0) return Fail(where + ".at", "negative time");
        // Shared by taps and touches, which both need a position. The step is changed after both
        // coordinates have been read, so a bad "y" does not leave a new "x" behind.
        auto point = [&](ScenarioStep& s) {
            double x = 0, y = 0;
            if (!j.contains("x") || !j.contains("y")) return Fail(where, "missing 'x' or 'y'");
            if (!Number(j["x"], where + ".x", x) || !Number(j["y"], where + ".y", y)) return false;
            s.x = static_cast<float>(x);
            s.y = static_cast<float>(y);
            return true;
        };
        if (j.contains("do")) {
            std::string action;
            if (!Text(j["do"], where + ".do", action)) return false;
            // Shorthand for a tap on one fixed control; what follows it in the run is an ordinary
            // Tap step.
            if (action == "start") {
                step.kind = ScenarioStep::Kind::Tap;
                step.control = ScenarioStep::kStartControl;
                return true;
            }
            if (action == "tap") {
                step.kind = ScenarioStep::Kind::Tap;
                // A named control takes the place of a position, so "x" and "y" are neither
                // required nor read here.
                if (j.contains("control")) return Text(j["control"], where + ".control", step.control);
                return point(step);
            }
            return Fail(where + ".do", "unknown action '" + action + "' (start, tap)");
        }
        if (j.contains("touch")) {
            step.kind = ScenarioStep::Kind::Touch;
            if (!Text(j["touch"], where + ".touch", step.touchPhase)) return false;
            // These names must match those in ScenarioStep::Phase, which has no error of its own
            // for an unknown one.
            static const char* phases[] = {"began", "moved", "stationary", "ended", "cancelled"};
            if (std::find(std::begin(phases), std::end(phases), step.touchPhase) == std::end(phases))
                return Fail(where + ".touch", "unknown phase '" + step.touchPhase + "'");
            return point(step);
        }
        if (j.contains("dump")) {
            step.kind = ScenarioStep::Kind::Dump;
            return Text(j["dump"], where + ".dump", step.label);
        }
        return Fail(where, "a step needs one of 'do', 'touch' or 'dump'");
    }

private:
    std::string file_;
    std::string& error_;
};

} // namespace

std::optional<Scenario> Scenario::Parse(const std::string& text, const std::string& file,
                                        const std::filesystem::path& baseDir, std::string& error) {
    Reader r(file, error);
    Json root;
    try {
        // The last two flags make the parser throw on bad input, which the catch below relies on,
        // and let a scenario contain comments.
        root = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        error = file + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
    // A bare list or number is valid JSON too, and the key lookups below need an object.
    if (!root.is_object()) {
        r.Fail("top level", "expected an object");
        return std::nullopt;
    }
    static const char* known[] = {"seed",   "frame_dt",    "prefs", "game_data",
                                  "assets", "start_scene", "steps", "end"};
    // An unknown key is refused so that a misspelt setting does not silently leave its default in
    // force. A new top-level key has to be added to the list above as well.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known)) {
            r.Fail(it.key(), "unknown key");
            return std::nullopt;
        }
    Scenario s;
    double number = 0;
    if (root.contains("seed")) {
        // Refuses -1 and 1.5. The seed does not go through Reader::Number because a double cannot
        // hold every 64-bit whole number exactly.
        if (!root["seed"].is_number_unsigned()) {
            r.Fail("seed", "expected a non-negative whole number");
            return std::nullopt;
        }
        s.seed = root["seed"].get<uint64_t>();
    }
    if (root.contains("frame_dt")) {
        if (!r.Number(root["frame_dt"], "frame_dt", number)) return std::nullopt;
        // Zero is left out because frames of no length would not move the game clock towards the
        // end of the run.
        if (!(number > 0 && number <= 1)) {
            r.Fail("frame_dt", "must lie in (0, 1] seconds");
            return std::nullopt;
        }
        s.frameDt = static_cast<float>(number);
    }
    if (root.contains("prefs")) {
        const Json& prefs = root["prefs"];
        if (!prefs.is_object()) {
            r.Fail("prefs", "expected an object of key to int or text");
            return std::nullopt;
        }
        for (auto it = prefs.begin(); it != prefs.end(); ++it) {
            if (it->is_number_integer())
                s.prefs[it.key()] = it->get<int>();
            else if (it->is_string())
                s.prefs[it.key()] = it->get<std::string>();
            else {
                r.Fail("prefs." + it.key(), "expected an int or a text");
                return std::nullopt;
            }
        }
    }
    std::string path;
    if (root.contains("game_data")) {
        if (!r.Text(root["game_data"], "game_data", path)) return std::nullopt;
        // Joining keeps an absolute path as it is; a relative "data/a.json" is placed under the
        // base folder.
        s.gameData = baseDir / path;
    }
    if (root.contains("assets")) {
        if (!r.Text(root["assets"], "assets", path)) return std::nullopt;
        s.assets = baseDir / path;
    }
    // Read straight into the field, which keeps "Prepare" when the key is absent.
    if (root.contains("start_scene") && !r.Text(root["start_scene"], "start_scene", s.startScene))
        return std::nullopt;
    if (root.contains("steps")) {
        const Json& steps = root["steps"];
        if (!steps.is_array()) {
            r.Fail("steps", "expected a list");
            return std::nullopt;
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            ScenarioStep step;
            if (!r.Step(steps[i], "steps[" + std::to_string(i) + "]", step)) return std::nullopt;
            // Equal times are allowed and keep their order in the file: 1.0 after 1.0 passes, 0.5
            // after 1.0 does not. PlayScript depends on this, as it walks the steps with one index
            // that does not go back.
            if (!s.steps.empty() && step.at < s.steps.back().at) {
                r.Fail("steps[" + std::to_string(i) + "].at", "steps must be in time order");
                return std::nullopt;
            }
            s.steps.push_back(step);
        }
    }
    if (!root.contains("end") || !root["end"].is_object()) {
        r.Fail("end", "expected {\"at\": seconds} or {\"when\": \"result\", \"max\": seconds}");
        return std::nullopt;
    }
    const Json& end = root["end"];
    // "when" is looked at first, so an "at" beside it is not read. "max" then goes into the same
    // endAt field and bounds a run in which no result comes.
    if (end.contains("when")) {
        std::string when;
        if (!r.Text(end["when"], "end.when", when)) return std::nullopt;
        if (when != "result") {
            r.Fail("end.when", "only \"result\" is known");
            return std::nullopt;
        }
        // Two failures meet here. A "max" of the wrong type has been reported by Number already,
        // so a message is written just for a missing one; "at" below works the same way.
        if (!end.contains("max") || !r.Number(end["max"], "end.max", s.endAt)) {
            if (!end.contains("max")) r.Fail("end", "\"when\" needs \"max\"");
            return std::nullopt;
        }
        s.endOnResult = true;
    } else if (!end.contains("at") || !r.Number(end["at"], "end.at", s.endAt)) {
        if (!end.contains("at")) r.Fail("end", "needs \"at\" or \"when\"");
        return std::nullopt;
    }
    // Checked once for both forms, since each of them fills endAt.
    if (s.endAt <= 0) {
        r.Fail("end", "the run must last more than 0 seconds");
        return std::nullopt;
    }
    return s;
}

platform::TouchPhase ScenarioStep::Phase() const {
    using platform::TouchPhase;
    if (touchPhase == "began") return TouchPhase::Began;
    if (touchPhase == "moved") return TouchPhase::Moved;
    if (touchPhase == "stationary") return TouchPhase::Stationary;
    if (touchPhase == "ended") return TouchPhase::Ended;
    // Stands for "cancelled". A step filled in by hand with an empty or unknown name ends up here
    // as well.
    return TouchPhase::Canceled;
}
