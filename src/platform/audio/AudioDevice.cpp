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
    for (int voice : voices_)
        output_->Stop(voice);
    voices_.clear();
    output_ = std::move(output);
}

int AudioDevice::Play(const AudioClipPtr& clip, AudioGroup group, float volume, bool loop) {
    if (!clip) return 0;
    played_.push_back({clip->name, group, volume, loop, Time::frameCount()});
    if (played_.size() > kKeptPlayed) played_.pop_front();
    const int voice = nextVoice_++;
    const size_t turn = turn_++ % (clip->variants.size() + 1);
    if (!output_->Start(voice, turn == 0 ? clip : clip->variants[turn - 1], group, volume, loop)) return 0;
    std::erase_if(voices_, [this](int v) { return !output_->IsPlaying(v); });
    voices_.push_back(voice);
    return voice;
}

int AudioDevice::CountPlayed(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(played_.begin(), played_.end(), [&](const PlayedSound& s) { return s.clip == clip; }));
}

} // namespace platform
