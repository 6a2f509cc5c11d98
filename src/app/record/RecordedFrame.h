// One frame of a recording: everything the game took from outside during it, and the state hash it
// ended with. A recording is JSON lines: a header (the scenario's settings) and one line per frame,
// written as the run goes (see the README); this is how a frame line reads and writes.
#pragma once

#include "platform/device/Input.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct AdPress {
    float x = 0, y = 0; // drawable pixels, origin bottom left
    int height = 0;     // the drawable's height then
};

struct RecordedFrame {
    int64_t frame = 0; // the engine's frame count after it, from 1
    float dt = 0;      // the length passed to Engine::Step
    // The input the front end had set when the frame began; absent: as the frame before.
    std::optional<platform::InputState> input;
    std::vector<bool> focus;           // focus changes since the frame before, in order
    std::vector<int64_t> clock;        // wall-clock readings (Unix milliseconds) the game made
    std::vector<AdPress> adPresses;    // presses on the advertisement overlay before the frame
    std::vector<std::string> adEvents; // "unit event", as the advertising network delivered them
    uint64_t hash = 0;
    std::optional<nlohmann::json> snapshot; // app/record/StateSnapshot.h

    // The frame as one JSON object, as a recording's line holds it.
    nlohmann::json ToJson() const;
    // Reads a frame line; false with `error` naming the key and the fault. A line holding only
    // `frame` and `snapshot` adds a snapshot to a frame already read (see IsSnapshotOnly).
    static bool FromJson(const nlohmann::json& line, RecordedFrame& frame, std::string& error);
    static bool IsSnapshotOnly(const nlohmann::json& line);
};

// The input fields a recording keeps (touches, mouse, screen size): all but the interface probe.
nlohmann::json InputJson(const platform::InputState& input);
// Copies the kept fields of `from` into `to`, leaving its interface probe.
void ApplyInput(const platform::InputState& from, platform::InputState& to);
