// A burst of camera-facing particles (smoke, puffs, sparks, confetti, a flash) that plays
// from the moment its object is shown. Each particle's path is a function of its index and age,
// so drawing needs no per-particle state and a burst costs one instanced draw with all the others.
#pragma once

#include "platform/object/Component.h"
#include "platform/util/Math.h"

#include <cstdint>
#include <vector>

namespace platform {

class DrawList;

class EffectBurst : public Component {
public:
    int count = 12;
    float lifetime = 0.8f; // seconds a particle lives
    float speed = 2;       // initial speed, units per second
    float upward = 0.5f;   // 0: in every direction; 1: straight up
    float gravity = 0;     // units per second squared, downward
    float size = 0.4f;     // start size, world units
    float endSize = 0.8f;
    std::vector<Color> colors{{1, 1, 1, 0.8f}}; // particles take them in turn
    bool loop = false;                          // keep emitting while shown, instead of one burst

    void OnEnable() override;
    double startTime() const { return startTime_; }

    // Adds the particles alive `now` (game seconds) to `out`, around the object's `world` origin and
    // at its scale.
    void Draw(double now, const Matrix4& world, DrawList& out) const;

private:
    // Where particle `index` of a generation heads: its direction times its pace.
    Vector3 Velocity(int index, uint32_t generation) const;

    double startTime_ = 0;
    // Each particle's velocity, worked out when it is born (once for a single burst, at each renewal
    // for a looping one) instead of every frame: a crowd's puffs are thousands of particles. Kept for
    // the count, upward share and speed it was worked out with.
    struct Heading {
        Vector3 velocity;
        uint32_t generation = UINT32_MAX; // UINT32_MAX: not worked out yet
    };
    mutable std::vector<Heading> headings_;
    mutable float headingsUpward_ = 0, headingsSpeed_ = 0;
};

} // namespace platform
