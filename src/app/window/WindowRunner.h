// The game in a window: a portrait SDL window (540x960 by default, resizable; the game's layout is
// made for 1080x1920 and scales), touch input where the device has a touch screen and the mouse
// otherwise, focus changes forwarded to the game, rumble for the haptics where a device has one.
// Paced by vsync at 60 frames a second; each frame advances the engine by its fixed frame time,
// so the window plays exactly as a headless run does.
#pragma once

#include "app/CommandLine.h"

// Returns the process exit code.
int RunWindow(const CommandLine& options);
