/*
 * Feeds recorded frames into the engine and stops once it can say how the run parted from the
 * recording. The constructor hooks the advertising observer and queues the clock readings of frame
 * 0; after that, StepFrame applies one frame's input, steps the engine, queues the readings of the
 * frame after it and hands the result to Check. Check notes the first difference in
 * firstDifference_ and, at that frame's snapshot or the next one, turns it into parting_, which
 * ends the replay. The engine and the scenario are held by reference and must outlive the replay.
 */
#include "app/record/Replay.h"

#include "app/StateHash.h"
#include "app/record/StateSnapshot.h"
#include "platform/frame/Clock.h"
#include "platform/frame/Time.h"
#include "platform/render/InterfaceAdOverlay.h"
#include "platform/sdk/AdNetwork.h"

#include <cstdio>

using namespace platform;

namespace {

std::string Listed(const std::vector<std::string>& events) {
    std::string text = "[";
    // The opening bracket is one character, so a longer text means an entry is already there and a
    // comma is due: two events give "[a shown, b closed]".
    for (const std::string& e : events)
        text += (text.size() > 1 ? ", " : "") + e;
    return text + "]";
}

std::string Hex(uint64_t hash) {
    // Sixteen digits and the closing null; zero padding keeps both hashes of a message the same
    // length, so 255 ends in "00ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

Replay::Replay(Engine& engine, const Scenario& scenario) : engine_(engine), scenario_(scenario) {
    if (scenario.screenWidth > 0) {
        input_.screenWidth = scenario.screenWidth;
        input_.screenHeight = scenario.screenHeight;
        ApplyInput(input_, Input::state());
    }
    AdNetwork& ads = AdNetwork::Current();
    ads.SetInteractive(scenario.interactiveAds);
    // The callback holds `this`, which is why the destructor puts an empty one in its place.
    ads.SetDeliveryObserver([this](const std::string& unit, const char* event) {
        std::lock_guard lock(adMutex_);
        adEvents_.push_back(unit + " " + event);
    });
    Feed(0);
}

Replay::~Replay() {
    AdNetwork::Current().SetDeliveryObserver({});
}

double Replay::totalSeconds() const {
    double total = 0;
    for (const RecordedFrame& frame : scenario_.recorded)
        total += frame.dt;
    return total;
}

void Replay::Begin() {
    SceneManager::LoadScene(scenario_.startScene);
}

void Replay::Feed(size_t frame) {
    if (frame >= scenario_.recorded.size()) return;
    for (int64_t reading : scenario_.recorded[frame].clock)
        Clock::Feed(reading);
}

bool Replay::StepFrame() {
    if (next_ >= scenario_.recorded.size() || !parting_.empty()) return false;
    const RecordedFrame& recorded = scenario_.recorded[next_];
    // A frame without input of its own repeats the last one, kept in input_.
    if (recorded.input) input_ = *recorded.input;
    ApplyInput(input_, Input::state());
    for (bool focused : recorded.focus)
        engine_.BroadcastApplicationFocus(focused);
    for (const AdPress& press : recorded.adPresses)
        ForwardAdPress(AdNetwork::Current(), {press.x, press.y}, press.height);
    engine_.Step(recorded.dt);
    seconds_ += recorded.dt;
    ++next_;
    // Queued now, so that the next frame's readings are waiting before anything runs ahead of its
    // step.
    Feed(next_);
    std::vector<std::string> adEvents;
    {
        // The swap empties the list for the next frame and keeps the lock off the comparison.
        std::lock_guard lock(adMutex_);
        adEvents.swap(adEvents_);
    }
    Check(recorded, adEvents);
    // With no snapshot left to explain a difference, the last frame still has to report it.
    if (!firstDifference_.empty() && next_ == scenario_.recorded.size() && parting_.empty())
        parting_ = firstDifference_ + "; the recording ends without a snapshot after it";
    return parting_.empty() && next_ < scenario_.recorded.size();
}

void Replay::Check(const RecordedFrame& recorded, const std::vector<std::string>& adEvents) {
    const std::string frame = "frame " + std::to_string(recorded.frame);
    if (firstDifference_.empty()) {
        const uint64_t hash = FrameStateHash();
        if (hash != recorded.hash)
            firstDifference_ = "the replay parted from the recording at " + frame + " (" +
                               std::to_string(seconds_) + " s): state hash recorded " + Hex(recorded.hash) +
                               ", replayed " + Hex(hash);
        else if (adEvents != recorded.adEvents)
            firstDifference_ = "the replay parted from the recording at " + frame +
                               ": advertising events recorded " + Listed(recorded.adEvents) + ", replayed " +
                               Listed(adEvents);
    }
    if (firstDifference_.empty() || !recorded.snapshot) return;
    const std::vector<std::string> differences = SnapshotDifferences(*recorded.snapshot, StateSnapshot());
    parting_ = firstDifference_ + "; at the snapshot of " + frame + " ";
    // Possible when the advertising events alone differed, or when the state came back by itself.
    if (differences.empty()) {
        parting_ += "the state agrees again";
        return;
    }
    parting_ += "these values differ:";
    for (const std::string& d : differences)
        parting_ += "\n  " + d;
}
