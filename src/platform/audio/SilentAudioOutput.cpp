/*
 * Notes for each voice when its sound would end, and answers IsPlaying by comparing that with the
 * unscaled clock.
 */
#include "platform/audio/SilentAudioOutput.h"

#include "platform/frame/Time.h"

#include <limits>

namespace platform {

bool SilentAudioOutput::Start(int voice, const AudioClipPtr& clip, AudioGroup, float, bool loop) {
    const double now = Time::unscaledTime();
    // Voices that ended are forgotten here, as nothing stops a one-shot.
    std::erase_if(voices_, [now](const auto& entry) {
        // A paused voice stays, even past its end time, because Resume will move that time on.
        return entry.second.pausedAt < 0 && entry.second.endsAt <= now;
    });
    voices_[voice] = {loop ? std::numeric_limits<double>::infinity() : now + clip->length(), -1};
    return true;
}

void SilentAudioOutput::Pause(int voice) {
    const auto it = voices_.find(voice);
    // A second Pause keeps the first one's time.
    if (it != voices_.end() && it->second.pausedAt < 0) it->second.pausedAt = Time::unscaledTime();
}

void SilentAudioOutput::Resume(int voice) {
    const auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.pausedAt < 0) return;
    // The end moves by the length of the pause: due at 10, paused at 4 and resumed at 9, the voice
    // now ends at 15.
    it->second.endsAt += Time::unscaledTime() - it->second.pausedAt;
    it->second.pausedAt = -1;
}

bool SilentAudioOutput::IsPlaying(int voice) const {
    const auto it = voices_.find(voice);
    return it != voices_.end() && (it->second.pausedAt >= 0 || Time::unscaledTime() < it->second.endsAt);
}

} // namespace platform
