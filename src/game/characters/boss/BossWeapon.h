// The boss's weapon, on the weapon's contact volume: kills the player members it touches, at most
// `maxKillCount` per swing. The boss clears the count at every strike; InitBossValue sets the limit
// to 0, so in play the weapon kills nobody and members die only by their own charge.
#pragma once

#include "platform/object/Component.h"

class BossWeapon : public platform::Component {
public:
    int maxKillCount = 3;
    int currentKillCount = 0;

    void Start() override { currentKillCount = 0; }
    void OnTriggerEnter(platform::Collider& other) override;

    void SetMaxKill(int value) { maxKillCount = value; }
    void ClearCount() { currentKillCount = 0; }
    bool IsCanHarm() const { return currentKillCount < maxKillCount; }
};
