/*
 * Computes where each particle of a burst is from the time since OnEnable and adds it to the
 * frame's DrawList. Velocity derives a repeatable direction and pace from a particle's index and
 * generation, and Draw caches that, so only age-dependent values are worked out each frame.
 */
#include "platform/render/EffectBurst.h"

#include "platform/frame/Time.h"
#include "platform/render/DrawList.h"

#include <cmath>
#include <cstdint>

namespace platform {

namespace {

// A fixed pseudo-random number in [0, 1) for a particle: the same every frame.
float Hash01(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffffu) / static_cast<float>(0x1000000);
}

} // namespace

void EffectBurst::OnEnable() {
    startTime_ = Time::state().frameTime;
}

Vector3 EffectBurst::Velocity(int index, uint32_t generation) const {
    const uint32_t seed = static_cast<uint32_t>(index) * 7919u + generation * 104729u;
    const float yaw = Hash01(seed) * 6.2831853f;
    // With `upward` 0 the lift spans -1 to 1, with 0.5 it spans 0 to 1, and with 1 it is exactly
    // 1. The horizontal share then completes a unit vector.
    const float lift = upward + (1 - upward) * (Hash01(seed + 1) * 2 - 1);
    const float across = std::sqrt(std::max(0.0f, 1 - lift * lift));
    const Vector3 direction(across * std::cos(yaw), lift, across * std::sin(yaw));
    const float pace = speed * (0.6f + 0.4f * Hash01(seed + 2));
    return direction * pace;
}

void EffectBurst::Draw(double now, const Matrix4& world, DrawList& out) const {
    if (count <= 0 || lifetime <= 0 || colors.empty()) return;
    const double elapsed = now - startTime_;
    if (elapsed < 0 || (!loop && elapsed > lifetime)) return;
    // A changed setting discards all cached headings; the fresh entries carry UINT32_MAX, so the
    // loop below works them out again.
    if (headings_.size() != static_cast<size_t>(count) || headingsUpward_ != upward ||
        headingsSpeed_ != speed) {
        headings_.assign(static_cast<size_t>(count), {});
        headingsUpward_ = upward;
        headingsSpeed_ = speed;
    }
    const Vector3 origin(world[3]);
    // Only the length of the x axis is taken, so turning the object does not turn the burst and
    // gravity stays vertical.
    const float scale = glm::length(Vector3(world[0]));
    // What a particle's age decides; the same for every particle of a single burst.
    struct Moment {
        float t, fade, size;
        Vector3 fall;
    };
    auto at = [&](double age) {
        const float t = static_cast<float>(age);
        const float k = t / lifetime;
        return Moment{t, 1 - k * k, (size + (endSize - size) * k) * scale,
                      Vector3(0, -0.5f * gravity * t * t, 0)};
    };
    const Moment single = at(elapsed);
    size_t colour = 0; // the particles take the colours in turn, without a division each
    for (int i = 0; i < count; ++i) {
        // Looping bursts stagger their particles over one lifetime and renew each as it dies.
        Moment moment = single;
        uint32_t generation = 0;
        if (loop) {
            // With lifetime 1 and count 4, particle 1 at elapsed 0.5 gets 1.25: generation 1, age
            // 0.25. The added lifetime share means a loop starts with particles of every stage
            // already in the air.
            const double shifted = elapsed + lifetime * (1.0 - static_cast<double>(i) / count);
            generation = static_cast<uint32_t>(shifted / lifetime);
            moment = at(std::fmod(shifted, static_cast<double>(lifetime)));
        }
        Heading& heading = headings_[static_cast<size_t>(i)];
        if (heading.generation != generation) heading = {Velocity(i, generation), generation};
        Color color = colors[colour];
        if (++colour == colors.size()) colour = 0;
        color.a *= moment.fade;
        const Vector3 offset = heading.velocity * moment.t + moment.fall;
        out.AddParticle({origin + offset * scale, moment.size, color});
    }
}

} // namespace platform
