/*
 * Turns a recorded frame into a JSON object and back. ToJson writes; FromJson reads, passing one
 * Fields through the helpers, which stop at the first fault and leave its key and reason in the
 * caller's error text. Nested readers carry their path along, so a fault names, for example,
 * input.touches[2].id. Keys a frame has nothing for are left out on writing and keep their
 * defaults on reading. Both directions share the key names and kPhases, so a change to one needs
 * the other.
 */
#include "app/record/RecordedFrame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

using namespace platform;
using Json = nlohmann::json;

namespace {

// The order is that of TouchPhase: InputJson indexes this list with the enum's value and ReadTouch
// casts the index back, so a phase added or moved there must be added or moved here.
constexpr const char* kPhases[] = {"began", "moved", "stationary", "ended", "cancelled"};

// Pads to 16 digits, the one length FromJson accepts: 255 becomes 00000000000000ff. The 17th
// character is the terminating null.
std::string Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Field reading with the fault named by key; every reader returns false once `error` is set.
class Fields {
public:
    explicit Fields(std::string& error) : error_(error) {}

    // Always returns false, so that a reader can record the fault and give up in one return
    // statement.
    bool Fail(const std::string& where, const std::string& what) {
        error_ = where + ": " + what;
        return false;
    }
    // The value is checked as a double before it is narrowed; the limit of 1e9 lies well inside
    // what a float can hold, so the cast cannot overflow.
    bool Float(const Json& j, const std::string& where, float& out) {
        if (!j.is_number()) return Fail(where, "expected a number, found " + std::string(j.type_name()));
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::abs(value) > 1e9) return Fail(where, "out of range");
        out = static_cast<float>(value);
        return true;
    }
    bool Int(const Json& j, const std::string& where, int64_t& out, int64_t low, int64_t high) {
        if (!j.is_number_integer())
            return Fail(where, "expected a whole number, found " + std::string(j.type_name()));
        // Must come before the conversion: nlohmann keeps a parsed whole number that is not
        // negative as uint64_t, and 18446744073709551615 read as int64_t would turn into -1, which
        // the full range used for the clock would let through. The cast needs `high` not to be
        // negative.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(high))
            return Fail(where, "must lie in [" + std::to_string(low) + ", " + std::to_string(high) + "]");
        out = j.get<int64_t>();
        if (out < low || out > high)
            return Fail(where, "must lie in [" + std::to_string(low) + ", " + std::to_string(high) + "]");
        return true;
    }
    bool Bool(const Json& j, const std::string& where, bool& out) {
        if (!j.is_boolean())
            return Fail(where, "expected true or false, found " + std::string(j.type_name()));
        out = j.get<bool>();
        return true;
    }
    bool List(const Json& j, const std::string& where) {
        return j.is_array() || Fail(where, "expected a list, found " + std::string(j.type_name()));
    }

private:
    std::string& error_;
};

bool ReadTouch(Fields& f, const Json& j, const std::string& where, Touch& touch) {
    if (!j.is_object()) return f.Fail(where, "expected an object");
    // All keys are checked first because operator[] on a const nlohmann object must not be given a
    // key that is absent; it neither throws nor adds one.
    for (const char* key : {"id", "x", "y", "dx", "dy", "phase"})
        if (!j.contains(key)) return f.Fail(where, std::string("missing '") + key + "'");
    int64_t id = 0;
    if (!f.Int(j["id"], where + ".id", id, INT32_MIN, INT32_MAX)) return false;
    touch.fingerId = static_cast<int>(id);
    if (!f.Float(j["x"], where + ".x", touch.position.x) ||
        !f.Float(j["y"], where + ".y", touch.position.y) ||
        !f.Float(j["dx"], where + ".dx", touch.deltaPosition.x) ||
        !f.Float(j["dy"], where + ".dy", touch.deltaPosition.y))
        return false;
    // A phase that is not a text equals none of the names and is refused like an unknown one. The
    // place found is the enum's value: "ended" is at index 3 and gives TouchPhase 3.
    const auto phase = std::find(std::begin(kPhases), std::end(kPhases), j["phase"]);
    if (phase == std::end(kPhases))
        return f.Fail(where + ".phase", "expected one of began, moved, stationary, ended, cancelled");
    touch.phase = static_cast<TouchPhase>(phase - std::begin(kPhases));
    return true;
}

// Fills `input` as it goes, so after a false return it holds whatever was read before the fault
// and must not be used. Touches are appended, which is why `input` has to start out empty.
bool ReadInput(Fields& f, const Json& j, InputState& input) {
    if (!j.is_object()) return f.Fail("input", "expected an object");
    for (const char* key : {"touches", "mouse", "held", "pressed", "released", "screen"})
        if (!j.contains(key)) return f.Fail("input", std::string("missing '") + key + "'");
    const Json& touches = j["touches"];
    if (!f.List(touches, "input.touches")) return false;
    for (size_t i = 0; i < touches.size(); ++i) {
        Touch touch;
        if (!ReadTouch(f, touches[i], "input.touches[" + std::to_string(i) + "]", touch)) return false;
        input.touches.push_back(touch);
    }
    const Json& mouse = j["mouse"];
    if (!f.List(mouse, "input.mouse")) return false;
    if (mouse.size() != 2) return f.Fail("input.mouse", "expected [x, y]");
    if (!f.Float(mouse[0], "input.mouse[0]", input.mousePosition.x) ||
        !f.Float(mouse[1], "input.mouse[1]", input.mousePosition.y))
        return false;
    if (!f.Bool(j["held"], "input.held", input.mouseHeld) ||
        !f.Bool(j["pressed"], "input.pressed", input.mousePressedThisFrame) ||
        !f.Bool(j["released"], "input.released", input.mouseReleasedThisFrame))
        return false;
    const Json& screen = j["screen"];
    int64_t width = 0, height = 0;
    if (!f.List(screen, "input.screen")) return false;
    if (screen.size() != 2) return f.Fail("input.screen", "expected [width, height]");
    if (!f.Int(screen[0], "input.screen[0]", width, 1, 16384) ||
        !f.Int(screen[1], "input.screen[1]", height, 1, 16384))
        return false;
    input.screenWidth = static_cast<int>(width);
    input.screenHeight = static_cast<int>(height);
    return true;
}

bool ReadAdPress(Fields& f, const Json& j, const std::string& where, AdPress& press) {
    if (!j.is_array() || j.size() != 3) return f.Fail(where, "expected [x, y, height]");
    int64_t height = 0;
    if (!f.Float(j[0], where + "[0]", press.x) || !f.Float(j[1], where + "[1]", press.y) ||
        !f.Int(j[2], where + "[2]", height, 1, 16384))
        return false;
    // Int has already held the height to 1 to 16384, so narrowing it to int loses nothing.
    press.height = static_cast<int>(height);
    return true;
}

} // namespace

// Decides what counts as input for a recording: Recorder also compares this text between frames to
// see whether the input changed. A field added here must be added to ReadInput and ApplyInput too.
Json InputJson(const InputState& input) {
    Json touches = Json::array();
    for (const Touch& t : input.touches)
        touches.push_back({{"id", t.fingerId},
                           {"x", t.position.x},
                           {"y", t.position.y},
                           {"dx", t.deltaPosition.x},
                           {"dy", t.deltaPosition.y},
                           {"phase", kPhases[static_cast<int>(t.phase)]}});
    // nlohmann makes an object of a braced list only when every element is a pair that starts with
    // a text. The outer braces therefore give an object, while the mouse and screen pairs, which
    // hold numbers, become lists.
    return {{"touches", touches},
            {"mouse", {input.mousePosition.x, input.mousePosition.y}},
            {"held", input.mouseHeld},
            {"pressed", input.mousePressedThisFrame},
            {"released", input.mouseReleasedThisFrame},
            {"screen", {input.screenWidth, input.screenHeight}}};
}

void ApplyInput(const InputState& from, InputState& to) {
    to.touches = from.touches;
    to.mousePosition = from.mousePosition;
    to.mouseHeld = from.mouseHeld;
    to.mousePressedThisFrame = from.mousePressedThisFrame;
    to.mouseReleasedThisFrame = from.mouseReleasedThisFrame;
    to.screenWidth = from.screenWidth;
    to.screenHeight = from.screenHeight;
}

// The frame number, dt and hash are written every time; the rest only when there is something to
// tell. A missing "input" means unchanged since the frame before, whereas a missing "focus" or
// "clock" means that there was none.
Json RecordedFrame::ToJson() const {
    Json line = {{"frame", frame}, {"dt", dt}};
    if (input) line["input"] = InputJson(*input);
    if (!focus.empty()) line["focus"] = focus;
    if (!clock.empty()) line["clock"] = clock;
    if (!adPresses.empty()) {
        Json presses = Json::array();
        for (const AdPress& p : adPresses)
            presses.push_back({p.x, p.y, p.height});
        line["ad_presses"] = presses;
    }
    if (!adEvents.empty()) line["ads"] = adEvents;
    line["hash"] = Hex(hash);
    if (snapshot) line["snapshot"] = *snapshot;
    return line;
}

// Two keys are enough to tell the kinds apart: a full line from ToJson has at least three,
// "frame", "dt" and "hash", even when it carries a snapshot as well.
bool RecordedFrame::IsSnapshotOnly(const Json& line) {
    return line.is_object() && line.size() == 2 && line.contains("frame") && line.contains("snapshot");
}

// Expects a newly made `frame`: the lists are appended to, and an absent key leaves its field
// untouched, so a reused frame would keep values of the one before. After a false return the frame
// may be half filled.
bool RecordedFrame::FromJson(const Json& line, RecordedFrame& frame, std::string& error) {
    Fields f(error);
    if (!line.is_object()) return f.Fail("frame line", "expected an object");
    static const char* known[] = {"frame",      "dt",  "input", "focus",   "clock",
                                  "ad_presses", "ads", "hash",  "snapshot"};
    for (auto it = line.begin(); it != line.end(); ++it)
        if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known))
            return f.Fail(it.key(),
                          "unknown key (frame, dt, input, focus, clock, ad_presses, ads, hash, snapshot)");
    if (!line.contains("frame")) return f.Fail("frame", "missing");
    if (!f.Int(line["frame"], "frame", frame.frame, 1, INT64_MAX)) return false;
    // Read ahead of dt and hash, since a line with only a snapshot returns just below without
    // having either.
    if (line.contains("snapshot")) {
        if (!line["snapshot"].is_object()) return f.Fail("snapshot", "expected an object");
        frame.snapshot = line["snapshot"];
    }
    if (IsSnapshotOnly(line)) return true;
    if (!line.contains("dt")) return f.Fail("dt", "missing");
    if (!f.Float(line["dt"], "dt", frame.dt)) return false;
    // The window measures real time, which a suspended machine can stretch to hours; the engine caps
    // what a frame moves the game on by.
    constexpr float kLongestFrame = 86400;
    if (!(frame.dt >= 0 && frame.dt <= kLongestFrame)) return f.Fail("dt", "must lie in [0, 86400] seconds");
    if (!line.contains("hash") || !line["hash"].is_string()) return f.Fail("hash", "expected 16 hex digits");
    const std::string hash = line["hash"].get<std::string>();
    // from_chars stops at the first character that is not a hex digit without reporting an error:
    // "00000000000000fg" gives 15 and leaves `end` one short. Hence the check of `end` besides the
    // length and the error code. A value of 16 digits always fits 64 bits.
    const auto [end, ec] = std::from_chars(hash.data(), hash.data() + hash.size(), frame.hash, 16);
    if (hash.size() != 16 || ec != std::errc() || end != hash.data() + hash.size())
        return f.Fail("hash", "expected 16 hex digits, found '" + hash + "'");
    if (line.contains("input")) {
        // The input has to exist before ReadInput can fill it through the reference.
        frame.input.emplace();
        if (!ReadInput(f, line["input"], *frame.input)) return false;
    }
    if (line.contains("focus")) {
        if (!f.List(line["focus"], "focus")) return false;
        for (size_t i = 0; i < line["focus"].size(); ++i) {
            bool focused = false;
            if (!f.Bool(line["focus"][i], "focus[" + std::to_string(i) + "]", focused)) return false;
            frame.focus.push_back(focused);
        }
    }
    // The readings keep the order in which the game made them. Any int64_t is accepted, so a clock
    // set before 1970, which reads as negative, passes too.
    if (line.contains("clock")) {
        if (!f.List(line["clock"], "clock")) return false;
        for (size_t i = 0; i < line["clock"].size(); ++i) {
            int64_t millis = 0;
            if (!f.Int(line["clock"][i], "clock[" + std::to_string(i) + "]", millis, INT64_MIN, INT64_MAX))
                return false;
            frame.clock.push_back(millis);
        }
    }
    if (line.contains("ad_presses")) {
        if (!f.List(line["ad_presses"], "ad_presses")) return false;
        for (size_t i = 0; i < line["ad_presses"].size(); ++i) {
            AdPress press;
            if (!ReadAdPress(f, line["ad_presses"][i], "ad_presses[" + std::to_string(i) + "]", press))
                return false;
            frame.adPresses.push_back(press);
        }
    }
    if (line.contains("ads")) {
        if (!f.List(line["ads"], "ads")) return false;
        for (size_t i = 0; i < line["ads"].size(); ++i) {
            if (!line["ads"][i].is_string())
                return f.Fail("ads[" + std::to_string(i) + "]", "expected a text");
            frame.adEvents.push_back(line["ads"][i].get<std::string>());
        }
    }
    return true;
}
