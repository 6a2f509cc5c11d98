// A sound source on a scene object: one clip it plays (and may loop), one-shots that overlap, a
// volume, and the channel group it plays on (effects or music). Its voices end with it.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/object/Component.h"
#include "platform/scene/FieldTraits.h"

#include <vector>

namespace platform {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    AudioGroup group = AudioGroup::Effects;

    void Awake() override;
    void OnDestroy() override;

    // Restarts `clip` from the beginning.
    void Play();
    // Play() after `delay` seconds of real time (not paused with the game).
    void PlayDelayed(float delay);
    // `sound` once, over whatever this source is playing, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& sound, float volumeScale = 1);
    void Pause();
    void UnPause();
    void Stop();
    // True while the clip sounds or is paused.
    bool isPlaying() const;
    bool isPaused() const { return paused_ && isPlaying(); }

private:
    int voice_ = 0;
    bool paused_ = false;
    std::vector<int> oneShots_;
    uint64_t delayedPlay_ = 0;
};

// Register the audio components (AudioSource) and the audio field types.
void RegisterAudioComponents();

// A clip field names the clip's resource path ("Audio/tap").
template <> struct FieldTraits<AudioClipPtr> {
    static bool Read(const nlohmann::json& j, AudioClipPtr& out, std::string& error);
};

} // namespace platform
