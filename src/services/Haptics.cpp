/*
 * Vibrates the current device unless the stored haptics preference is 0; an unset preference
 * counts as on.
 */
#include "services/Haptics.h"

#include "data/G.h"
#include "platform/HapticsDevice.h"
#include "platform/Prefs.h"

void Haptics::Feedback(float intensity) {
    if (platform::PlayerPrefs::GetInt(G::HAPTICS, 1) != 0) platform::HapticsDevice::Current().Vibrate();
}
