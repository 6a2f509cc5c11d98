// The page's haptics: the vibration call where the browser has one (phones' browsers mostly; a
// desktop's does nothing), with the rumble lengths of the window front end.
#pragma once

namespace platform {

// Plugs navigator.vibrate into the current application's haptics device.
void UseBrowserVibration();

} // namespace platform
