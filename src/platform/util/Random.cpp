#include "platform/util/Random.h"

#include "platform/frame/Engine.h"

#include <cmath>
#include <utility>

namespace platform {

Random& Random::Shared() {
    return Engine::Current().random();
}

float Random::NextFloat(float a, float b) {
    if (a > b) std::swap(a, b);
    // 24 random bits over [0, 2^24] so that both ends can come out.
    const uint64_t bits = generator_() % ((1u << 24) + 1);
    return a + (b - a) * (static_cast<float>(bits) / static_cast<float>(1u << 24));
}

int Random::NextInt(int a, int b) {
    if (a == b) return a;
    if (a > b) {
        // The upper end is excluded either way: (b, a].
        return b + 1 + NextInt(0, a - b);
    }
    // Multiply and keep the high half, drawing again on the rare biased low halves (Lemire's method,
    // the one libstdc++'s uniform_int_distribution uses): spelled out, because each standard
    // library draws its own numbers there, and the browser and phone builds use another one.
    __extension__ using Wide = unsigned __int128;
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    Wide product = static_cast<Wide>(generator_()) * range;
    if (static_cast<uint64_t>(product) < range) {
        const uint64_t threshold = (0 - range) % range;
        while (static_cast<uint64_t>(product) < threshold)
            product = static_cast<Wide>(generator_()) * range;
    }
    return static_cast<int>(a + static_cast<int64_t>(product >> 64));
}

Vector2 Random::NextInsideUnitCircle() {
    const float angle = NextFloat(0, 6.28318530718f);
    const float radius = std::sqrt(NextFloat(0, 1));
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::NextOnUnitSphere() {
    const float z = NextFloat(-1, 1);
    const float angle = NextFloat(0, 6.28318530718f);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::NextInsideUnitSphere() {
    // The length first: the order of a product's operands is each compiler's own.
    const float length = std::cbrt(NextFloat(0, 1));
    return NextOnUnitSphere() * length;
}

} // namespace platform
