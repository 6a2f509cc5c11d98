// What the level's pieces and the services ask of the play scene's game manager: the balance, the
// coin pick-up, the vibration when members are lost, the banner tap report and the in-play
// display. Implemented by GameManager (flow), which holds the seat for its play scene; called by
// the crowd, the coins and the advertisement manager.
#pragma once

#include "kit/Seat.h"

class PlayDisplay;

class GameHost {
public:
    // The live manager of the current play scene, or nullptr.
    static GameHost* instance() { return Seat<GameHost>::Get(); }

    virtual void AddMoney(int amount) = 0;
    virtual void PickCoins(int count) = 0;
    virtual void EquipmentShake() = 0;
    virtual bool IsHapticsOn() const = 0;
    virtual void BannerAdsMessage() = 0;
    // The scene's in-play display, or nullptr.
    virtual PlayDisplay* Display() const = 0;

protected:
    ~GameHost() = default;
};
