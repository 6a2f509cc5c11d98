/*
 * Kills a touched player member while the swing's limit allows; an armed member loses its item
 * instead, which also counts.
 */
#include "characters/boss/BossWeapon.h"

#include "characters/RoleControl.h"
#include "platform/physics/Collider.h"

void BossWeapon::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject()->CompareTag("Player") || !IsCanHarm()) return;
    RoleControl* member = other.gameObject()->GetComponent<RoleControl>();
    if (!member) return;
    member->Die(false);
    ++currentKillCount;
}
