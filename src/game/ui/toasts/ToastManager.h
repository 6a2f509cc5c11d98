// Shows a toast from anywhere: finds the scene's "Canvas" and its child "Toast" once, caches them
// for the application, and looks again after a scene load has destroyed them.
#pragma once

#include <string>

class ToastManager {
public:
    ToastManager() = delete;

    // Finds and caches the canvas, the toast's node and its Toast when the cache has gone stale.
    static void Prepare();
    // Draws the toast above the rest of the interface and shows `text` for `duration` seconds.
    static void Show(std::string text, float duration);
};
