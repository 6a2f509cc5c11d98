// The application's sound device: starts, pauses and stops voices on its output and records the
// latest sounds it was asked to start (kKeptPlayed of them, so that a long session stays bounded), so
// that tests (and headless runs) can see what would have been heard. An effect sounds at most
// kMaxVoicesPerClip times at once, so that a burst of one sound does not pile up past full scale.
// The output is silent until a front end installs another (UseOutput(MixerAudioOutput::Open())).
// Application lifetime.
#pragma once

#include "platform/audio/AudioOutput.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct PlayedSound {
    std::string clip; // its resource path
    AudioGroup group;
    float volume;
    bool loop;
    int64_t frame; // the frame it started in
};

class AudioDevice {
public:
    AudioDevice();
    static AudioDevice& Current();

    // Stops every voice of the old output. A heard output gets the samples of the clips loaded so far
    // made at once.
    void UseOutput(std::unique_ptr<AudioOutput> output);

    // The voice's number, or 0 when nothing could start. A clip with variants sounds as the next of
    // them in turn, recorded under the clip's own name. An effect whose clip already sounds
    // kMaxVoicesPerClip times stops the oldest of those voices; every start is recorded all the same.
    int Play(const AudioClipPtr& clip, AudioGroup group, float volume, bool loop);
    void Pause(int voice) { output_->Pause(voice); }
    void Resume(int voice) { output_->Resume(voice); }
    void Stop(int voice) { output_->Stop(voice); }
    bool IsPlaying(int voice) const { return voice != 0 && output_->IsPlaying(voice); }
    bool heard() const { return output_->heard(); }

    static constexpr size_t kKeptPlayed = 1024;
    static constexpr int kMaxVoicesPerClip = 2;

    // Oldest first.
    const std::deque<PlayedSound>& played() const { return played_; }
    // How many of the sounds kept were of this clip path.
    int CountPlayed(const std::string& clip) const;

private:
    struct Voice {
        int id;
        AudioClipPtr clip; // the one asked for, whichever variant sounds
        AudioGroup group;
    };

    // Stops the oldest effect voice of the clip when it has its fill of them.
    void MakeRoomFor(const AudioClipPtr& clip);

    std::unique_ptr<AudioOutput> output_;
    std::vector<Voice> voices_; // oldest first
    std::deque<PlayedSound> played_;
    int nextVoice_ = 1;
    size_t turn_ = 0; // picks among a clip's variants
};

} // namespace platform
