/*
 * Gathers what reaches the game into frame_ and queues it as one line when the frame ends. The
 * constructor queues the header before it hooks the observers, so the header is the first line.
 * FrameBeginning adds the length and any changed input; FrameEnded adds the hash, the ad events
 * and a snapshot when due, then clears frame_. What arrives between frames thus goes into the next
 * line.
 */
#include "app/record/Recorder.h"

#include "app/KeptPrefs.h"
#include "app/StateHash.h"
#include "app/record/StateSnapshot.h"
#include "platform/frame/Clock.h"
#include "platform/frame/Time.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/util/Log.h"

using namespace platform;
using Json = nlohmann::json;

namespace {

// A stored text that is not UTF-8 (a damaged store, say) is written with replacement characters
// rather than stopping the run.
std::string Line(const Json& value) {
    // With its default handler, dump throws on text that is not valid UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

Recorder::Recorder(Engine& engine, const std::filesystem::path& file, const Scenario& setup,
                   bool interactiveAds, std::string& error)
    : engine_(engine), file_(file), writer_(file, error) {
    if (!writer_.ok()) return;
    const InputState& input = Input::state();
    Json header = {{"recording", 1},
                   {"seed", engine.options().seed},
                   {"frame_dt", engine.options().frameTime},
                   {"prefs", KeptPrefs()},
                   {"screen", {input.screenWidth, input.screenHeight}},
                   {"start_scene", setup.startScene},
                   {"interactive_ads", interactiveAds}};
    if (!setup.assets.empty()) header["assets"] = std::filesystem::absolute(setup.assets).string();
    if (!setup.gameData.empty()) header["game_data"] = std::filesystem::absolute(setup.gameData).string();
    writer_.Append(Line(header));
    engine_.SetFrameObserver(this);
    Clock::SetReadingObserver([this](int64_t now) { frame_.clock.push_back(now); });
    AdNetwork::Current().SetDeliveryObserver([this](const std::string& unit, const char* event) {
        std::lock_guard lock(adMutex_);
        adEvents_.push_back(unit + " " + event);
    });
}

// Unhooks the observers first, so that nothing more is gathered, and ends the writer by hand to
// learn of lost lines. lastHadSnapshot_ starts as true, so a run without frames gets no closing
// snapshot, which would have no frame line to follow.
Recorder::~Recorder() {
    if (!writer_.ok()) return;
    engine_.SetFrameObserver(nullptr);
    Clock::SetReadingObserver({});
    AdNetwork::Current().SetDeliveryObserver({});
    // The run's last state, for a replay that parts from it after the last whole second.
    if (!lastHadSnapshot_)
        writer_.Append(Line({{"frame", Time::frameCount()}, {"snapshot", StateSnapshot()}}));
    if (const std::string failure = writer_.Finish(); !failure.empty())
        Log::Error("recording: lines were lost writing '" + file_.string() + "': " + failure);
}

void Recorder::AdPress(Vector2 at, int height) {
    frame_.adPresses.push_back({at.x, at.y, height});
}

void Recorder::FrameBeginning(float realDeltaTime) {
    frame_.dt = realDeltaTime;
    const InputState& input = Input::state();
    std::string now = InputJson(input).dump();
    // lastInput_ starts empty and the JSON text never is, so the first frame carries its input in
    // any case.
    if (now != lastInput_) {
        frame_.input = input;
        lastInput_ = std::move(now);
    }
}

void Recorder::FrameEnded() {
    frame_.frame = Time::frameCount();
    frame_.hash = FrameStateHash();
    {
        std::lock_guard lock(adMutex_);
        frame_.adEvents.swap(adEvents_);
    }
    lastHadSnapshot_ = Time::unscaledTime() >= nextSnapshot_;
    if (lastHadSnapshot_) {
        frame_.snapshot = StateSnapshot();
        // Steps from the time due, not from now: a snapshot at 1.01 makes the next one due at 2,
        // not 2.01. After a jump to 3.5 with 1 due, three frames in a row take one.
        nextSnapshot_ += 1;
    }
    writer_.Append(Line(frame_.ToJson()));
    frame_ = {};
}

void Recorder::FocusChanging(bool focused) {
    frame_.focus.push_back(focused);
}
