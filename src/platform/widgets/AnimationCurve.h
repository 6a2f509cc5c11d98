// A keyframed curve: a value over time through Hermite segments between keys, and what happens
// after the last key (hold the last value, ping-pong back and forth, or loop from the start).
// Before the first key the first value holds.
//
// In templates: {"keys": [[0, 0], [0.3, 1.2, 0, 0], [0.5, 1]], "postWrapMode": "Clamp", "linear": false}
// A key is [time, value] or [time, value, inTangent, outTangent]; two-number keys get flat
// tangents, or, with "linear": true, the slopes of straight lines between the keys.
#pragma once

#include "platform/scene/FieldTraits.h"

#include <vector>

namespace platform {

enum class WrapMode { Clamp, PingPong, Loop };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, WrapMode post = WrapMode::Clamp);
    // Straight lines between the points.
    static AnimationCurve Linear(std::vector<std::pair<float, float>> points);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    WrapMode postWrapMode = WrapMode::Clamp;

private:
    std::vector<Keyframe> keys_; // sorted by time
};

template <> struct FieldTraits<AnimationCurve> {
    static bool Read(const nlohmann::json& j, AnimationCurve& out, std::string& error);
};

} // namespace platform
