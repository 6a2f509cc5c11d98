/*
 * Numbers and tracks the voices that sound on one replaceable output. Given a clip, Play() records
 * the request first, then drops finished voices, makes room for an effect and starts the next
 * variant. A failed start returns 0 and is not tracked.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/SilentAudioOutput.h"
#include "platform/frame/Time.h"
#include "platform/object/Application.h"

#include <algorithm>

namespace platform {

AudioDevice::AudioDevice() : output_(std::make_unique<SilentAudioOutput>()) {}

AudioDevice& AudioDevice::Current() {
    return Application::Current().Get<AudioDevice>();
}

void AudioDevice::UseOutput(std::unique_ptr<AudioOutput> output) {
    if (!output) return;
    // The old output must stop its voices before it is replaced. Numbering carries on, so a number
    // kept from before does not name a new voice.
    for (const Voice& voice : voices_)
        output_->Stop(voice.id);
    voices_.clear();
    output_ = std::move(output);
    if (output_->heard()) MakeLoadedClipSamples();
}

int AudioDevice::Play(const AudioClipPtr& clip, AudioGroup group, float volume, bool loop) {
    if (!clip) return 0;
    played_.push_back({clip->name, group, volume, loop, Time::frameCount()});
    if (played_.size() > kKeptPlayed) played_.pop_front();
    // Finished voices go first, or MakeRoomFor would count them toward the limit.
    std::erase_if(voices_, [this](const Voice& v) { return !output_->IsPlaying(v.id); });
    if (group == AudioGroup::Effects) MakeRoomFor(clip);
    const int voice = nextVoice_++;
    // With two variants the turn runs 0, 1, 2: the clip itself, variants[0], variants[1]. The
    // counter is shared by all clips.
    const size_t turn = turn_++ % (clip->variants.size() + 1);
    if (!output_->Start(voice, turn == 0 ? clip : clip->variants[turn - 1], group, volume, loop)) return 0;
    voices_.push_back({voice, clip, group});
    return voice;
}

void AudioDevice::MakeRoomFor(const AudioClipPtr& clip) {
    const auto same = [&](const Voice& v) { return v.group == AudioGroup::Effects && v.clip == clip; };
    if (std::count_if(voices_.begin(), voices_.end(), same) < kMaxVoicesPerClip) return;
    const auto oldest = std::find_if(voices_.begin(), voices_.end(), same);
    output_->Stop(oldest->id);
    voices_.erase(oldest);
}

int AudioDevice::CountPlayed(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& s) { return s.clip == clip; }));
}

} // namespace platform
