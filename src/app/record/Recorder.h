// Watches a run and writes it as a recording (see the README): a header with the settings and the
// store as they were at the start, then a line after every frame with what the game took from
// outside during it (its length, the input, focus changes, wall-clock readings, presses on the
// advertisement overlay, the advertising network's events), its state hash, and every second a
// snapshot of the state. It drives nothing. Lives for one run; hooked into the engine, the clock
// and the advertising network until destroyed.
#pragma once

#include "app/record/LineWriter.h"
#include "app/record/RecordedFrame.h"
#include "app/scenario/Scenario.h"
#include "platform/frame/Engine.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

class Recorder final : public platform::FrameObserver {
public:
    // Starts recording `engine` to `file`, with the settings of `setup` (assets, game data, start
    // scene), the engine's seed and frame time, and the store as it is now; `interactiveAds`: a
    // person closes the advertisements. When the file cannot be written, ok() is false and `error`
    // says why.
    Recorder(platform::Engine& engine, const std::filesystem::path& file, const Scenario& setup,
             bool interactiveAds, std::string& error);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool ok() const { return writer_.ok(); }
    // A press the window gave the advertisement overlay (see ForwardAdPress); it belongs to the
    // next frame.
    void AdPress(platform::Vector2 at, int height);

    void FrameBeginning(float realDeltaTime) override;
    void FrameEnded() override;
    void FocusChanging(bool focused) override;

private:
    platform::Engine& engine_;
    std::filesystem::path file_;
    LineWriter writer_;
    RecordedFrame frame_; // the frame being played, or the next one between frames
    std::string lastInput_;
    std::mutex adMutex_; // the network's events arrive on its worker thread
    std::vector<std::string> adEvents_;
    double nextSnapshot_ = 0; // unscaled seconds
    bool lastHadSnapshot_ = true;
};
