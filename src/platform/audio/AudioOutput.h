// Where the audio device sends sound: nowhere (headless runs, the default) or the SDL2_mixer device
// (the window front end installs it). Voices are numbered by the device.
#pragma once

#include "platform/audio/AudioClip.h"

namespace platform {

// Effects overlap on a group of channels; music has a channel of its own.
enum class AudioGroup { Effects, Music };

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // False when the sound could not be started.
    virtual bool Start(int voice, const AudioClipPtr& clip, AudioGroup group, float volume, bool loop) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    // Still sounding (a paused voice counts as sounding).
    virtual bool IsPlaying(int voice) const = 0;
    // True when the sound goes somewhere: only then are the clips' samples needed.
    virtual bool heard() const = 0;
};

} // namespace platform
