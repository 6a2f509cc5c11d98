/*
 * Plays music and effects through two audio sources on its own object. Awake claims the shared
 * GameAudio seat or destroys the duplicate; Start then picks up the sources and starts the music.
 * Effects go through PlaySfx, which reads the stored switch on each call.
 */
#include "services/AudioManager.h"

#include "data/G.h"
#include "platform/device/Prefs.h"
#include "platform/object/GameObject.h"

using namespace platform;

namespace {
// Governs the music too, through PlayBgm; an unset switch counts as on.
bool EffectsOn() {
    return PlayerPrefs::GetInt(G::AUDIO, 1) != 0;
}
} // namespace

AudioManager* AudioManager::instance() {
    // Only the audio player takes the seat.
    return static_cast<AudioManager*>(GameAudio::instance());
}

void AudioManager::Awake() {
    if (AudioManager* current = instance(); current && current != this) {
        Destroy(gameObject());
        return;
    }
    Seat<GameAudio>::Take(this);
}

void AudioManager::Start() {
    // A duplicate given up in Awake must not start a second music track.
    if (instance() != this) return;
    const auto sources = gameObject()->GetComponents<AudioSource>();
    // Component order decides the roles: first music, second effects. A missing source stays null
    // and its sounds are skipped.
    srcBgm = sources.size() > 0 ? sources[0] : nullptr;
    srcSfx = sources.size() > 1 ? sources[1] : nullptr;
    DontDestroyOnLoad(gameObject());
    PlayBgm();
}

void AudioManager::PlaySfx(const AudioClipPtr& clip, float delay, float volumn) {
    if (!EffectsOn() || !srcSfx) return;
    srcSfx->clip = clip;
    srcSfx->volume = volumn;
    if (delay > 0)
        srcSfx->PlayDelayed(delay);
    else
        srcSfx->PlayOneShot(clip);
}

void AudioManager::PlayBgm() {
    if (!srcBgm) return;
    if (!EffectsOn())
        srcBgm->Pause();
    else if (srcBgm->isPlaying()) // paused counts as playing: pick up where it stopped
        srcBgm->UnPause();
    else
        srcBgm->Play();
}

void AudioManager::PauseBgm() {
    if (srcBgm) srcBgm->Pause();
}

void AudioManager::PlayGated(const AudioClipPtr& clip, bool& gate) {
    if (!gate) return;
    gate = false;
    PlaySfx(clip, 0, 1);
    StartRoutine(Rearm(gate));
}

// The reference is held across the wait, so gate must be a member of this player, not a caller's
// local.
Routine AudioManager::Rearm(bool& gate) {
    co_await WaitSeconds{delayTime};
    gate = true;
}
