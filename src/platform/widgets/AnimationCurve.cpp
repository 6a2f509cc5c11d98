/*
 * Builds curves from keys, points or JSON and samples them. Read checks the JSON and hands over to
 * Linear or the constructor, and Linear itself ends in the constructor, which sorts the keys.
 * Evaluate depends on that order: it folds a late time back into the key range, finds the
 * surrounding pair by binary search and blends the two.
 */
#include "platform/widgets/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, WrapMode post)
    : postWrapMode(post), keys_(std::move(keys)) {
    // Keys with equal times stay in the order given, so two of them make a jump from the first
    // value to the second.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(std::vector<std::pair<float, float>> points) {
    std::vector<Keyframe> keys;
    for (auto [t, v] : points)
        keys.push_back({t, v, 0, 0});
    // Giving both ends of a segment its own slope makes the Hermite blend a straight line: (0, 0)
    // to (2, 1) gets 0.5 at each end. Slopes are taken between neighbours as passed in, before any
    // sorting, so the points should come in ascending time.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const float dt = keys[i + 1].time - keys[i].time;
        const float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
        keys[i].outTangent = slope;
        keys[i + 1].inTangent = slope;
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    const float first = keys_.front().time, last = keys_.back().time, span = last - first;
    if (time > last && span > 0) {
        const float past = time - first;
        // With keys from 1 to 3, time 4.5 is 3.5 past the first key; the remainder by 2 is 1.5, so
        // the curve is read at 2.5.
        if (postWrapMode == WrapMode::Loop)
            time = first + std::fmod(past, span);
        else if (postWrapMode == WrapMode::PingPong) {
            // One cycle runs forth and back, twice the span. For the same keys and time, phase 3.5
            // lies on the way back and mirrors to 0.5, so the curve is read at 1.5.
            const float phase = std::fmod(past, 2 * span);
            time = first + (phase <= span ? phase : 2 * span - phase);
        }
    }
    // These two returns also guarantee that the search below finds a key with one before it, so
    // next - 1 and next are both valid.
    if (time <= first) return keys_.front().value;
    if (time >= last) return keys_.back().value;
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1 over the segment, hence the
    // factor dt.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// out is assigned only after every check has passed, so a failed read leaves the caller's curve as
// it was.
bool FieldTraits<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& out, std::string& error) {
    if (!j.is_object()) return ExpectedButFound(error, "a curve object with \"keys\"", j);
    if (std::string unknown = UnknownFieldMessage(j, {"keys", "postWrapMode", "linear"}); !unknown.empty()) {
        error = unknown;
        return false;
    }
    const auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array()) {
        error = "a curve needs \"keys\": a list of [time, value] or [time, value, inTangent, outTangent]";
        return false;
    }
    bool linear = false;
    if (auto l = j.find("linear"); l != j.end() && !FieldTraits<bool>::Read(*l, linear, error)) {
        error = "field 'linear': " + error;
        return false;
    }
    std::vector<Keyframe> frames;
    std::vector<std::pair<float, float>> points;
    bool anyTangents = false;
    for (size_t i = 0; i < keys->size(); ++i) {
        const auto& k = (*keys)[i];
        float numbers[4] = {0, 0, 0, 0};
        bool read = k.is_array() && (k.size() == 2 || k.size() == 4);
        for (size_t n = 0; read && n < k.size(); ++n)
            read = ReadFloat(k[n], numbers[n]);
        if (!read) {
            error = "keys[" + std::to_string(i) +
                    "]: expected [time, value] or [time, value, inTangent, outTangent], found " +
                    DescribeJson(k);
            return false;
        }
        const Keyframe f{numbers[0], numbers[1], numbers[2], numbers[3]};
        anyTangents = anyTangents || k.size() == 4;
        frames.push_back(f);
        points.emplace_back(f.time, f.value);
    }
    if (linear && anyTangents) {
        error = "a \"linear\" curve takes [time, value] keys only";
        return false;
    }
    WrapMode wrap = WrapMode::Clamp;
    if (auto w = j.find("postWrapMode"); w != j.end()) {
        // The numbers must match the order of WrapMode, since the value is cast straight to it.
        static const EnumNameList names{{"Clamp", 0}, {"PingPong", 1}, {"Loop", 2}};
        long long value = 0;
        if (!ReadEnumValue(*w, names, value, error)) {
            error = "field 'postWrapMode': " + error;
            return false;
        }
        wrap = static_cast<WrapMode>(value);
    }
    out = linear ? AnimationCurve::Linear(std::move(points)) : AnimationCurve(std::move(frames));
    out.postWrapMode = wrap;
    return true;
}

} // namespace platform
