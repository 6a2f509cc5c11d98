/*
 * Reaches the display through the seated game host, so it is nullptr without one.
 */
#include "kit/PlayDisplay.h"

#include "kit/GameHost.h"

PlayDisplay* PlayDisplay::Current() {
    GameHost* host = GameHost::instance();
    return host ? host->Display() : nullptr;
}
