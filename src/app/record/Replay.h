// Plays a recording back into an engine frame by frame: before each frame the recorded input,
// focus changes, presses on the advertisement overlay and wall-clock readings, then the recorded
// frame length; after it, the state hash and the advertising events are checked against the
// recording. At the first frame that differs it plays on to the next recorded snapshot and says
// which values differ there. Lives for one replay, hooked into the clock and the advertising network.
#pragma once

#include "app/scenario/Scenario.h"
#include "platform/frame/Engine.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

class Replay {
public:
    // Readies the engine for the recording in `scenario` (already set up by SetUpScenario, before
    // the game data loads): the screen size, the advertisement viewer, the first readings.
    Replay(platform::Engine& engine, const Scenario& scenario);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // Loads the start scene; call once the game data has loaded.
    void Begin();
    // Plays the next recorded frame; false once there is none left or the replay has parted from
    // the recording and found why (see parting()).
    bool StepFrame();

    // Empty while the replay agrees; else the first differing frame and the values that differ.
    const std::string& parting() const { return parting_; }
    size_t framesPlayed() const { return next_; }
    size_t frameCount() const { return scenario_.recorded.size(); }
    // Seconds of recorded frame time played so far, and in all.
    double seconds() const { return seconds_; }
    double totalSeconds() const;
    // The length of the next recorded frame (0 when none is left).
    float nextFrameSeconds() const { return next_ < frameCount() ? scenario_.recorded[next_].dt : 0; }

private:
    void Feed(size_t frame);
    void Check(const RecordedFrame& recorded, const std::vector<std::string>& adEvents);

    platform::Engine& engine_;
    const Scenario& scenario_;
    platform::InputState input_;
    size_t next_ = 0;
    double seconds_ = 0;
    std::mutex adMutex_;
    std::vector<std::string> adEvents_;
    std::string firstDifference_; // the first differing frame, until a snapshot says more
    std::string parting_;
};
