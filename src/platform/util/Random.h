// The seedable random source of the engine. Float ranges include both ends; int ranges exclude the
// upper end.
#pragma once

#include "platform/util/Math.h"

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 0) : generator_(seed) {}
    void Seed(uint64_t seed) { generator_.seed(seed); }

    // The current engine's source.
    static Random& Shared();
    static float Range(float a, float b) { return Shared().NextFloat(a, b); }
    static int Range(int a, int b) { return Shared().NextInt(a, b); }
    static float value() { return Shared().NextFloat(0, 1); }
    static Vector2 insideUnitCircle() { return Shared().NextInsideUnitCircle(); }
    static Vector3 insideUnitSphere() { return Shared().NextInsideUnitSphere(); }
    static Vector3 onUnitSphere() { return Shared().NextOnUnitSphere(); }

    float NextFloat(float a, float b);
    int NextInt(int a, int b);
    Vector2 NextInsideUnitCircle();
    Vector3 NextInsideUnitSphere();
    Vector3 NextOnUnitSphere();

private:
    std::mt19937_64 generator_;
};

} // namespace platform
