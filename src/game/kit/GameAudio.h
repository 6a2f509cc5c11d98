// The sounds the level's pieces play: taps, hits, coins, deaths, joins, blows on the boss, equipment,
// victory. Implemented by the audio player (services/AudioManager), which holds the seat while it
// lives; called by the characters, the level objects and the crowd. With no player, nothing plays.
#pragma once

#include "kit/Seat.h"

class GameAudio {
public:
    static GameAudio* instance() { return Seat<GameAudio>::Get(); }

    virtual void Tap() = 0;
    virtual void Hit() = 0;
    virtual void PickUPGold() = 0;
    virtual void Equip() = 0;
    virtual void Victory() = 0;
    // Throttled by the player: at most one of each at a time, however many die, join or strike.
    virtual void Dead() = 0;
    virtual void Join() = 0;
    virtual void BossHit() = 0;

protected:
    ~GameAudio() = default;
};
