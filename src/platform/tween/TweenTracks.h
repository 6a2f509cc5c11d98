// The properties tweens change, read and written through the accessors given at creation. The
// manager calls a track only while its tween's target lives, so the accessors may hold raw pointers
// to that target.
#pragma once

#include "platform/tween/TweenManager.h"
#include "platform/util/Math.h"

#include <cmath>
#include <functional>
#include <type_traits>
#include <vector>

namespace platform {

class Random;

// A float or a vector, moved in a straight line from its start value.
template <class T> class ValueTrack final : public TweenTrack {
public:
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Begin() override { start_ = get_(); }
    void Apply(float progress) override { set_(start_ + (end_ - start_) * progress); }
    void ApplyEnd() override { set_(end_); }
    float Distance() const override {
        if constexpr (std::is_same_v<T, float>)
            return std::abs(end_ - start_);
        else
            return Magnitude(end_ - start_);
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

// Euler angles, each axis turning the shortest way from the start angles (in [0, 360)).
class RotationTrack final : public TweenTrack {
public:
    RotationTrack(std::function<Vector3()> getEuler, std::function<void(const Quaternion&)> set,
                  Vector3 endEuler)
        : getEuler_(std::move(getEuler)), set_(std::move(set)), end_(endEuler) {}

    void Begin() override;
    void Apply(float progress) override { set_(Euler(start_ + change_ * progress)); }
    void ApplyEnd() override { set_(Euler(end_)); }
    float Distance() const override { return Magnitude(change_); }

private:
    std::function<Vector3()> getEuler_;
    std::function<void(const Quaternion&)> set_;
    Vector3 start_{};
    Vector3 change_{};
    Vector3 end_;
};

// A position shake: straight segments through random offsets of fading strength, then back to the
// start. The offsets are drawn at creation.
class ShakeTrack final : public TweenTrack {
public:
    ShakeTrack(std::function<Vector3()> get, std::function<void(Vector3)> set, Random& random, float duration,
               float strength, int vibrato, float randomness, bool fadeOut);

    void Begin() override { start_ = get_(); }
    void Apply(float progress) override;
    void ApplyEnd() override { set_(start_); }
    float Distance() const override { return 0; }
    bool fixedTiming() const override { return true; }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 start_{};
    std::vector<Vector3> offsets_;   // where each segment ends; the last is zero
    std::vector<float> segmentEnds_; // progress at the end of each segment; the last is 1
};

} // namespace platform
