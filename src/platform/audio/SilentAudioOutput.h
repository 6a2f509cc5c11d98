// The output of headless runs: nothing is heard, but a voice "plays" for its clip's length of real
// (unscaled) game time, so that sources report isPlaying as they would with sound.
#pragma once

#include "platform/audio/AudioOutput.h"

#include <unordered_map>

namespace platform {

class SilentAudioOutput : public AudioOutput {
public:
    bool Start(int voice, const AudioClipPtr& clip, AudioGroup group, float volume, bool loop) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override { voices_.erase(voice); }
    bool IsPlaying(int voice) const override;
    bool heard() const override { return false; }
    // Voices still known: playing, paused, or ended since the last start.
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        double endsAt;   // unscaled time; infinity when looping
        double pausedAt; // < 0 while running
    };
    std::unordered_map<int, Voice> voices_;
};

} // namespace platform
