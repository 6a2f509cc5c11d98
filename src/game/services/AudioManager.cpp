#include "services/AudioManager.h"

#include "data/G.h"
#include "platform/device/Prefs.h"
#include "platform/object/GameObject.h"

using namespace platform;

namespace {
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
    if (instance() != this) return;
    const auto sources = gameObject()->GetComponents<AudioSource>();
    srcBgm = sources.size() > 0 ? sources[0] : nullptr;
    srcSfx = sources.size() > 1 ? sources[1] : nullptr;
    DontDestroyOnLoad(gameObject());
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
    if (EffectsOn())
        srcBgm->Play();
    else
        srcBgm->Pause();
}

void AudioManager::PauseBgm() {
    if (srcBgm) srcBgm->Pause();
}

void AudioManager::Dead() {
    if (!isPlayDead) return;
    isPlayDead = false;
    PlaySfx(dead, 0, 1);
    StartRoutine(RearmDead());
}

Routine AudioManager::RearmDead() {
    co_await WaitSeconds{delayTime};
    isPlayDead = true;
}
