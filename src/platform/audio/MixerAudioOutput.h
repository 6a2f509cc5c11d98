// The SDL2_mixer output of the window front end: effects on a group of channels (a new one-shot
// takes a free channel, or the oldest effect's), music on a channel of its own. Clips are converted
// to the device's format once and kept while the output lives.
#pragma once

#include "platform/audio/AudioOutput.h"

#include <memory>
#include <unordered_map>

struct Mix_Chunk;

namespace platform {

struct MixerLibrary;

class MixerAudioOutput : public AudioOutput {
public:
    // Opens the audio device (initialising SDL's audio first); nothing, with an error line, when
    // there is no device to open.
    static std::unique_ptr<MixerAudioOutput> Open();
    ~MixerAudioOutput() override;

    bool Start(int voice, const AudioClipPtr& clip, AudioGroup group, float volume, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    bool heard() const override { return true; }

private:
    MixerAudioOutput(const MixerLibrary& mixer, int frequency, uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int ChannelOf(int voice) const;

    const MixerLibrary& mix_;
    int frequency_;
    uint16_t format_;
    int channels_;
    std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, Mix_Chunk*>> chunks_;
    std::unordered_map<int, int> channelOfVoice_;
    std::unordered_map<int, int> voiceOnChannel_;
};

} // namespace platform
