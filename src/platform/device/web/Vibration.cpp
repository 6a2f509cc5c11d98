/*
 * Makes the haptics backend a single navigator.vibrate call, 250 ms for Success and 60 ms for
 * other patterns, skipped where the browser lacks it.
 */
#include "platform/device/web/Vibration.h"

#include "platform/device/HapticsDevice.h"

#include <emscripten.h>

namespace platform {

void UseBrowserVibration() {
    HapticsDevice::Current().SetBackend([](HapticPattern pattern) {
        const int milliseconds = pattern == HapticPattern::Success ? 250 : 60;
        EM_ASM(
            {
                if (navigator.vibrate) navigator.vibrate($0);
            },
            milliseconds);
    });
}

} // namespace platform
