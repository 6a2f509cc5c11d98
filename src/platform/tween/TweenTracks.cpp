/*
 * Works out the paths of rotations and shakes. A rotation turns its end angles into a change per
 * axis when it begins. A shake lays out its offsets and their progress marks in the constructor,
 * and Apply looks up the current segment; the offsets are relative, so every loop repeats the same
 * path.
 */
#include "platform/tween/TweenTracks.h"

#include "platform/util/Random.h"

#include <algorithm>

namespace platform {
namespace {
constexpr float kDegToRad = 0.01745329251994329577f;

float ShortestTurn(float fromDegrees, float toDegrees) {
    // From 350 to 10 the difference is -340, which becomes a turn of +20. Whole turns in the
    // target are dropped: 0 to 720 does not move.
    float change = std::fmod(toDegrees, 360.0f) - fromDegrees;
    if (change > 180)
        change -= 360;
    else if (change < -180)
        change += 360;
    return change;
}
} // namespace

void RotationTrack::Begin() {
    start_ = getEuler_();
    change_ = {ShortestTurn(start_.x, end_.x), ShortestTurn(start_.y, end_.y),
               ShortestTurn(start_.z, end_.z)};
}

ShakeTrack::ShakeTrack(std::function<Vector3()> get, std::function<void(Vector3)> set, Random& random,
                       float duration, float strength, int vibrato, float randomness, bool fadeOut)
    : get_(std::move(get)), set_(std::move(set)) {
    // At least two, so that one real offset comes before the return to zero.
    const int segments = std::max(2, static_cast<int>(std::floor(vibrato * duration)));
    // With fade-out, later segments are longer as well as weaker.
    float total = 0;
    for (int i = 0; i < segments; ++i) {
        // Three fading segments add up to 1, 3 and 6, so they end at 1/6, 1/2 and 1.
        total += fadeOut ? i + 1.0f : 1.0f;
        segmentEnds_.push_back(total);
    }
    for (float& end : segmentEnds_)
        end /= total;
    segmentEnds_.back() = 1;

    float angle = random.NextFloat(0, 360);
    for (int i = 0; i < segments - 1; ++i) {
        // Swings to the opposite side, give or take the randomness; with 0 the shake stays on one
        // line.
        if (i > 0) angle = angle - 180 + random.NextFloat(-randomness, randomness);
        const float magnitude = fadeOut ? strength * (1 - static_cast<float>(i) / segments) : strength;
        const Vector3 inPlane{magnitude * std::cos(angle * kDegToRad),
                              magnitude * std::sin(angle * kDegToRad), 0};
        offsets_.push_back(AngleAxis(random.NextFloat(-randomness, randomness), Vec3::up) * inPlane);
    }
    offsets_.push_back(Vec3::zero);
}

void ShakeTrack::Apply(float progress) {
    float segmentStart = 0;
    Vector3 from = Vec3::zero;
    for (size_t i = 0; i < offsets_.size(); ++i) {
        if (progress <= segmentEnds_[i] || i + 1 == offsets_.size()) {
            // With ends at 1/6, 1/2 and 1, progress 1/3 gives u = 0.5, halfway from the first
            // offset to the second.
            const float u = (progress - segmentStart) / (segmentEnds_[i] - segmentStart);
            set_(start_ + from + (offsets_[i] - from) * u);
            return;
        }
        segmentStart = segmentEnds_[i];
        from = offsets_[i];
    }
}

} // namespace platform
