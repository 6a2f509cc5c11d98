// The game's one audio player: a music source, an effects source and the named effect clips, each
// with its play operation. The "Audio" switch silences both: effects are skipped, the music pauses
// (PlayBgm at start-up and at each toggle) and picks up where it was when switched on. Application
// lifetime: created in the start-up scene and kept across scene loads; a copy brought by a reloaded
// scene destroys itself. Callers check instance() first: with no player, nothing plays.
#pragma once

#include "kit/GameAudio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Component.h"

class AudioManager : public platform::Component, public GameAudio {
public:
    static AudioManager* instance();

    platform::AudioClipPtr tap, pick, tab, ticking, dead, equip, hit, gold, vitory, upgrade;
    platform::AudioClipPtr join, bossHit, lose; // figures join, a blow lands on the boss, the level is lost
    platform::Ref<platform::AudioSource> srcBgm, srcSfx;
    float delayTime = 0.1f; // the death sound re-arms after this many seconds
    bool isPlayDead = true;
    bool isPlayJoin = true, isPlayBossHit = true; // re-armed as the death sound is

    void Awake() override;
    void Start() override;

    void PlaySfx(const platform::AudioClipPtr& clip, float delay, float volumn);
    void PlayBgm();
    void PauseBgm();

    void Tap() override { PlaySfx(tap, 0, 1); }
    void Pick() { PlaySfx(pick, 0, 1); }
    void Tick() { PlaySfx(ticking, 0, 1); }
    void Equip() override { PlaySfx(equip, 0, 1); }
    void Hit() override { PlaySfx(hit, 0, 1); }
    void PickUPGold() override { PlaySfx(gold, 0, 1); }
    void Victory() override { PlaySfx(vitory, 0, 1); }
    void Upgarde() { PlaySfx(upgrade, 0, 1); }
    void Lose() { PlaySfx(lose, 0, 1); }
    // At most one of each per delayTime, however many characters die, join or strike at once. Every
    // coin sounds: the device keeps a clip from piling up on itself.
    void Dead() override { PlayGated(dead, isPlayDead); }
    void Join() override { PlayGated(join, isPlayJoin); }
    void BossHit() override { PlayGated(bossHit, isPlayBossHit); }

private:
    void PlayGated(const platform::AudioClipPtr& clip, bool& gate);
    platform::Routine Rearm(bool& gate);
};
