// The frame clock as game code reads it. The engine writes it; inside a fixed step deltaTime reads
// the fixed step and time reads the fixed-step clock.
#pragma once

#include <cstdint>

namespace platform {

class Time {
public:
    static float deltaTime() { return state().deltaTime; }
    static float unscaledDeltaTime() { return state().unscaledDeltaTime; }
    static float fixedDeltaTime() { return state().fixedDeltaTime; }
    static float time() { return static_cast<float>(state().time); }
    static float unscaledTime() { return static_cast<float>(state().unscaledTime); }
    static float timeScale() { return state().timeScale; }
    static int64_t frameCount() { return state().frameCount; }
    // Takes effect from the next frame; negative scales are ignored.
    static void SetTimeScale(float scale) {
        if (scale >= 0) state().requestedTimeScale = scale;
    }

    struct State {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        double time = 0;         // scaled game time at this frame
        double unscaledTime = 0; // real time since start
        double frameTime = 0;    // game time of the frame (kept while fixed steps override `time`)
        double fixedTime = 0;
        float timeScale = 1;
        float requestedTimeScale = 1;
        int64_t frameCount = 0;
    };
    static State& state() { return current_ ? *current_ : idle_; }

private:
    friend class Engine;
    static inline State* current_ = nullptr;
    static State idle_; // read by helpers used outside a running engine
};

} // namespace platform
