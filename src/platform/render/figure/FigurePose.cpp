#include "platform/render/figure/FigurePose.h"

#include "platform/render/figure/Placement.h"

#include <algorithm>
#include <cmath>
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

constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

// The quaternion of Euler(x, y, z), built from only the axes that turn (y, then x, then z): a limb
// turns about one or two. Each turn is glm's quaternion product by that axis' quaternion without
// the terms its zeros kill, so the same rotation (a zero may come out with the other sign).
Quaternion Rotation(float x, float y, float z) {
    Quaternion q = kIdentity;
    bool turned = false;
    auto turn = [&](float degrees, int axis) {
        if (degrees == 0) return;
        const float half = degrees * kDegToRad * 0.5f;
        const float c = std::cos(half), s = std::sin(half);
        const Quaternion p = q;
        if (!turned) {
            q = Quaternion(c, axis == 0 ? s : 0, axis == 1 ? s : 0, axis == 2 ? s : 0);
        } else if (axis == 0) {
            q = Quaternion(p.w * c - p.x * s, p.w * s + p.x * c, p.y * c + p.z * s, p.z * c - p.y * s);
        } else if (axis == 1) {
            q = Quaternion(p.w * c - p.y * s, p.x * c - p.z * s, p.w * s + p.y * c, p.z * c + p.x * s);
        } else {
            q = Quaternion(p.w * c - p.z * s, p.x * c + p.y * s, p.y * c - p.x * s, p.w * s + p.z * c);
        }
        turned = true;
    };
    turn(y, 1);
    turn(x, 0);
    turn(z, 2);
    return q;
}

// Turns `frame` by `degrees` about its own axis `axis` (0 x, 1 y, 2 z): a limb mostly swings about
// one. The products of Times(frame, the matrix of Rotation(...)) for that axis without the terms a
// zero of the rotation kills, so the same matrix (a zero may come out with the other sign) in a third
// of the work.
void TurnAbout(Placement& frame, int axis, float degrees) {
    const float half = degrees * kDegToRad * 0.5f;
    const float c = std::cos(half), s = std::sin(half);
    // The quaternion's matrix: cosine terms on the other two axes' diagonal, sine terms across.
    const float along = 1 - 2 * (s * s), across = 2 * (c * s);
    const int b = (axis + 1) % 3, e = (axis + 2) % 3;
    const Lanes first = frame.column[b], second = frame.column[e];
    frame.column[b] = first * along + second * across;
    frame.column[e] = first * -across + second * along;
}

// Turns `frame` by Euler angles, about only the axes that turn.
void Turn(Placement& frame, float x, float y, float z) {
    const int turning = (x != 0) + (y != 0) + (z != 0);
    if (turning == 0) return;
    if (turning == 1) {
        const int axis = x != 0 ? 0 : y != 0 ? 1 : 2;
        TurnAbout(frame, axis, axis == 0 ? x : axis == 1 ? y : z);
        return;
    }
    // Times(frame, the rotation's matrix): its last column is the identity's.
    const glm::mat3 rotation = glm::mat3_cast(Rotation(x, y, z));
    const Placement f = frame;
    for (int j = 0; j < 3; ++j)
        frame.column[j] =
            f.column[0] * rotation[j][0] + f.column[1] * rotation[j][1] + f.column[2] * rotation[j][2];
}

// A part's joint frame below its parent's, and its mesh's placement.
void Place(const Placement& parent, const FigurePart& part, const float* angles, Placement& joint,
           Matrix4& placed) {
    const float x = angles[0];
    float y = angles[1], z = angles[2];
    if (part.mirror) {
        y = -y;
        z = -z;
    }
    joint = Translated(parent, part.joint);
    Turn(joint, x, y, z);
    placed = Scaled(Translated(joint, part.centre), part.size).matrix();
}

void EvaluateInto(const FigureDescription& figure, const FigureMotion& m, float t, float* values) {
    std::copy_n(figure.rest.begin(), PartChannel(figure.parts.size(), 0), values);
    // Both of each cycle count: one call works out the sine and the cosine together.
    float waves[2 * kMaxMotionWaves];
    const size_t cycleCount = m.cycles.size();
    for (size_t i = 0; i < cycleCount; ++i) {
        const float phase = t * kTau * m.cycles[i];
        waves[2 * i] = std::sin(phase);
        waves[2 * i + 1] = std::cos(phase);
    }
    const MotionTerm* terms = m.terms.data();
    for (const MotionChannel& channel : m.channels) {
        const MotionTerm* term = terms + channel.first;
        float value = Term(term[0], t, waves);
        for (uint16_t i = 1; i < channel.count; ++i)
            value += Term(term[i], t, waves);
        values[channel.target] = value;
    }
}

} // namespace

std::array<float, kMaxFigureChannels> EvaluateMotion(const FigureDescription& figure, int motion, float t) {
    std::array<float, kMaxFigureChannels> values;
    EvaluateInto(figure, figure.motions[static_cast<size_t>(motion)], t, values.data());
    return values;
}

FigurePose PoseFigure(const FigureDescription& figure, int motion, float normalizedTime) {
    const FigureMotion& m = figure.motions[static_cast<size_t>(motion)];
    const float t = normalizedTime - std::floor(normalizedTime);
    float a[kMaxFigureChannels];
    EvaluateInto(figure, m, normalizedTime >= 1 && !m.loop ? 1.0f : t, a);

    // The pivot carries the whole figure: bob, then turn, lean and roll about it. A figure that
    // topples pivots at its feet instead.
    const float lean = a[static_cast<size_t>(RootChannel::Lean)];
    const Vector3 pivot(0, lean < figure.toppleLean ? 0 : figure.pivot, 0);
    Placement turned = Translated(Placement::Of(Matrix4(1)),
                                  Vector3(0, a[static_cast<size_t>(RootChannel::Bob)], 0) + pivot);
    Turn(turned, lean, a[static_cast<size_t>(RootChannel::Yaw)], a[static_cast<size_t>(RootChannel::Roll)]);
    const Placement root = Times(turned, Translated(Placement::Of(Matrix4(1)), -pivot));
    FigurePose pose;
    std::array<Placement, kMaxFigureParts> joints;
    const size_t count = figure.parts.size();
    const FigurePart* parts = figure.parts.data();
    for (size_t i = 0; i < count; ++i) {
        const FigurePart& part = parts[i];
        Place(part.parent < 0 ? root : joints[static_cast<size_t>(part.parent)], part, a + PartChannel(i, 0),
              joints[i], pose.parts[i]);
        pose.joints[i] = joints[i].matrix();
    }
    return pose;
}

} // namespace platform
