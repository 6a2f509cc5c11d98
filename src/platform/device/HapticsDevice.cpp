/*
 * Counts each vibration request, then passes it to the backend if there is one.
 */
#include "platform/device/HapticsDevice.h"

#include "platform/object/Application.h"

namespace platform {

HapticsDevice& HapticsDevice::Current() {
    return Application::Current().Get<HapticsDevice>();
}

void HapticsDevice::Vibrate(HapticPattern pattern) {
    // The pattern's value is the index, so counts_ needs a slot per pattern.
    ++counts_[static_cast<size_t>(pattern)];
    if (backend_) backend_(pattern);
}

} // namespace platform
