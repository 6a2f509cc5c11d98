/*
 * Vibrates the device unless the stored switch is 0; an unset switch counts as on.
 */
#include "services/Haptics.h"

#include "data/G.h"
#include "platform/device/HapticsDevice.h"
#include "platform/device/Prefs.h"

void Haptics::Feedback(float intensity) {
    if (platform::PlayerPrefs::GetInt(G::HAPTICS, 1) != 0) platform::HapticsDevice::Current().Vibrate();
}
