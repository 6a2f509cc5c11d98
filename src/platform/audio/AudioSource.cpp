/*
 * Plays one main clip and overlapping one-shots through the current audio device, keeping only the
 * voice numbers it gets back, with 0 for none. Play() replaces the main voice, while one-shots are
 * tracked apart, untouched by Stop() or Pause(). A delayed play is a routine that ends in Play()
 * and that Stop() cancels.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/scene/ComponentRegistry.h"

#include <algorithm>

namespace platform {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    Stop();
    // Stop() covers only the main voice, so the one-shots are ended here.
    for (int voice : oneShots_)
        AudioDevice::Current().Stop(voice);
}

void AudioSource::Play() {
    AudioDevice& device = AudioDevice::Current();
    device.Stop(voice_);
    voice_ = device.Play(clip, group, volume, loop);
    paused_ = false;
}

void AudioSource::PlayDelayed(float delay) {
    // A new delay replaces the pending one.
    StopRoutine(delayedPlay_);
    // The routine gets the source and the delay as parameters, which are copied into its frame;
    // captures would die with this temporary lambda before the wait ends.
    delayedPlay_ = StartRoutine([](AudioSource* self, float seconds) -> Routine {
        co_await WaitRealSeconds{seconds};
        self->Play();
    }(this, delay));
}

void AudioSource::PlayOneShot(const AudioClipPtr& sound, float volumeScale) {
    AudioDevice& device = AudioDevice::Current();
    std::erase_if(oneShots_, [&device](int voice) { return !device.IsPlaying(voice); });
    if (const int voice = device.Play(sound, group, volume * volumeScale, false)) oneShots_.push_back(voice);
}

void AudioSource::Pause() {
    AudioDevice::Current().Pause(voice_);
    // A paused voice still counts as playing, so this is false only when there was nothing left to
    // pause.
    paused_ = isPlaying();
}

void AudioSource::UnPause() {
    AudioDevice::Current().Resume(voice_);
    paused_ = false;
}

void AudioSource::Stop() {
    StopRoutine(delayedPlay_);
    AudioDevice::Current().Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return AudioDevice::Current().IsPlaying(voice_);
}

bool FieldTraits<AudioClipPtr>::Read(const nlohmann::json& j, AudioClipPtr& out, std::string& error) {
    if (!j.is_string()) return ExpectedButFound(error, "a clip path", j);
    // A clip that cannot be made is silence, reported by LoadAudioClip with its file and key: one
    // broken recipe must not stop the scene that names it from loading.
    out = LoadAudioClip(j.get<std::string>());
    return true;
}

void RegisterAudioComponents() {
    ComponentRegistry::RegisterEnum<AudioGroup>(
        {{"Effects", AudioGroup::Effects}, {"Music", AudioGroup::Music}});
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("group", &AudioSource::group);
}

} // namespace platform
