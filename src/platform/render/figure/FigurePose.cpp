#include "platform/render/figure/FigurePose.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace platform {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

float Pulse(float t, float from, float to) {
    if (t <= from || t >= to) return 0;
    return std::sin((t - from) / (to - from) * std::numbers::pi_v<float>);
}

// 0 before `from`, 1 after `to`, smooth in between.
float Ease(float t, float from, float to) {
    const float k = Clamp01((t - from) / (to - from));
    return k * k * (3 - 2 * k);
}

float Term(const MotionTerm& term, float t, const float* waves) {
    using Shape = MotionTerm::Shape;
    switch (term.shape) {
    case Shape::Constant:
        return term.amount;
    case Shape::Wave:
        return term.amount * waves[term.wave];
    case Shape::AbsWave:
        return term.amount * std::abs(waves[term.wave]);
    case Shape::FirstHalf:
        return term.amount * std::max(0.0f, waves[term.wave]);
    case Shape::SecondHalf:
        return term.amount * std::max(0.0f, -waves[term.wave]);
    case Shape::Ease: {
        float value = term.amount * Ease(t, term.from, term.to);
        if (term.falls) value *= 1 - Ease(t, term.fallFrom, term.fallTo);
        return value;
    }
    case Shape::Pulse:
        return term.amount *
               Pulse(term.repeat == 1 ? t : std::fmod(t * term.repeat, 1.0f), term.from, term.to);
    case Shape::Ramp:
        return term.amount * t;
    }
    return 0;
}

Matrix4 Rotation(float x, float y, float z) {
    return glm::mat4_cast(Euler(x, y, z));
}

} // namespace

std::array<float, kMaxFigureChannels> EvaluateMotion(const FigureDescription& figure, int motion, float t) {
    std::array<float, kMaxFigureChannels> values{};
    for (size_t p = 0; p < figure.parts.size(); ++p)
        for (int axis = 0; axis < 3; ++axis)
            values[PartChannel(p, axis)] = figure.parts[p].rest[axis];
    const FigureMotion& m = figure.motions[static_cast<size_t>(motion)];
    float waves[kMaxMotionWaves];
    for (size_t i = 0; i < m.waves.size(); ++i) {
        const float phase = t * kTau * m.waves[i].cycles;
        waves[i] = m.waves[i].cosine ? std::cos(phase) : std::sin(phase);
    }
    for (const MotionChannel& channel : m.channels) {
        const MotionTerm* terms = &m.terms[channel.first];
        float value = Term(terms[0], t, waves);
        for (uint16_t i = 1; i < channel.count; ++i)
            value += Term(terms[i], t, waves);
        values[channel.target] = value;
    }
    return values;
}

FigurePose PoseFigure(const FigureDescription& figure, int motion, float normalizedTime) {
    const float t = normalizedTime - std::floor(normalizedTime);
    const bool holds = !figure.motions[static_cast<size_t>(motion)].loop;
    const std::array<float, kMaxFigureChannels> a =
        EvaluateMotion(figure, motion, normalizedTime >= 1 && holds ? 1.0f : t);
    auto root = [&a](RootChannel c) { return a[static_cast<size_t>(c)]; };

    // The pivot carries the whole figure: bob, then turn, lean and roll about it. A figure that
    // topples pivots at its feet instead.
    const float lean = root(RootChannel::Lean);
    const Vector3 pivot(0, lean < figure.toppleLean ? 0 : figure.pivot, 0);
    const Matrix4 rootFrame = glm::translate(Matrix4(1), Vector3(0, root(RootChannel::Bob), 0) + pivot) *
                              Rotation(lean, root(RootChannel::Yaw), root(RootChannel::Roll)) *
                              glm::translate(Matrix4(1), -pivot);
    FigurePose pose;
    for (size_t i = 0; i < figure.parts.size(); ++i) {
        const FigurePart& part = figure.parts[i];
        const Matrix4& parent = part.parent < 0 ? rootFrame : pose.joints[static_cast<size_t>(part.parent)];
        Matrix4 joint = glm::translate(parent, part.joint);
        const float x = a[PartChannel(i, 0)], y = a[PartChannel(i, 1)], z = a[PartChannel(i, 2)];
        if (x != 0 || y != 0 || z != 0)
            joint = joint * (part.mirror ? Rotation(x, -y, -z) : Rotation(x, y, z));
        pose.joints[i] = joint;
        pose.parts[i] = glm::scale(glm::translate(joint, part.centre), part.size);
    }
    return pose;
}

} // namespace platform
