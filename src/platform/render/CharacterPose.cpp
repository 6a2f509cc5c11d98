#include "platform/render/CharacterPose.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace platform {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Joint angles of one pose, degrees. Arms and legs hang along -y; a negative x angle swings them
// forward, a positive z angle lifts the left limb sideways (mirrored for the right).
struct Angles {
    float lean = 0, yaw = 0, roll = 0, bob = 0;
    float armLeftX = 0, armRightX = 0, armLeftZ = 8, armRightZ = 8;
    float legLeftX = 0, legRightX = 0;
    float headX = 0;
};

struct Build {
    float legLength, legWidth, hipY, hipX;
    Vector3 bodySize;
    float bodyY;
    float headSize, headY;
    float armLength, armWidth, shoulderY, shoulderX;
};

constexpr Build kRole{0.36f, 0.15f, 0.38f, 0.09f, {0.36f, 0.42f, 0.28f}, 0.56f, 0.36f, 0.93f,
                      0.32f, 0.12f, 0.72f, 0.23f};
constexpr Build kBoss{0.34f, 0.2f,  0.36f, 0.13f, {0.55f, 0.5f, 0.4f}, 0.6f, 0.34f, 1.0f,
                      0.42f, 0.18f, 0.78f, 0.34f};

float Pulse(float t, float from, float to) {
    if (t <= from || t >= to) return 0;
    return std::sin((t - from) / (to - from) * std::numbers::pi_v<float>);
}

// 0 before `from`, 1 after `to`, smooth in between.
float Ease(float t, float from, float to) {
    const float k = Clamp01((t - from) / (to - from));
    return k * k * (3 - 2 * k);
}

Angles Run(float t, float stride, float armSwing) {
    const float s = std::sin(t * kTau);
    Angles a;
    a.lean = 10;
    a.bob = 0.035f * std::abs(std::cos(t * kTau));
    a.legLeftX = -stride * s;
    a.legRightX = stride * s;
    a.armLeftX = armSwing * s;
    a.armRightX = -armSwing * s;
    return a;
}

// A swing: the arm raised over the head, then brought down in front at `hit`.
float Swing(float t, float hit) {
    return -20 - 150 * Ease(t, 0, hit * 0.8f) + 150 * Ease(t, hit * 0.8f, hit + 0.1f);
}

Angles RoleAngles(std::string_view motion, float t) {
    if (motion == "Run") return Run(t, 40, 45);
    if (motion == "AtkRun") {
        Angles a = Run(t, 40, 30);
        a.armRightX = Swing(t, 0.35f);
        a.lean = 14;
        return a;
    }
    Angles a;
    if (motion == "Dance1") {
        // Arms up, waving, hopping from foot to foot.
        const float s = std::sin(t * kTau * 2);
        a.armLeftZ = 150 + 20 * s;
        a.armRightZ = 150 - 20 * s;
        a.yaw = 15 * std::sin(t * kTau);
        a.bob = 0.06f * std::abs(s);
        a.legLeftX = -20 * std::max(0.0f, s);
        a.legRightX = -20 * std::max(0.0f, -s);
        return a;
    }
    if (motion == "Dance2") {
        // A spin with the arms out and a kick on each beat.
        a.yaw = 360 * t;
        a.armLeftZ = a.armRightZ = 85 + 10 * std::sin(t * kTau * 4);
        a.legLeftX = -35 * Pulse(std::fmod(t * 2, 1.0f), 0.1f, 0.5f);
        a.legRightX = -35 * Pulse(std::fmod(t * 2, 1.0f), 0.6f, 1.0f);
        a.bob = 0.04f * std::abs(std::sin(t * kTau * 2));
        return a;
    }
    // Idle: breathing, arms barely moving.
    const float s = std::sin(t * kTau);
    a.bob = 0.012f * s;
    a.armLeftX = 4 * s;
    a.armRightX = -4 * s;
    a.headX = 3 * s;
    return a;
}

Angles BossAngles(std::string_view motion, float t) {
    if (motion == "Walk") return Run(t, 25, 20);
    Angles a;
    if (motion == "Atk1") { // overhead smash with the club
        a.armRightX = Swing(t, 0.42f);
        a.lean = 20 * Ease(t, 0.3f, 0.45f) - 8 * Ease(t, 0, 0.3f);
        return a;
    }
    if (motion == "Atk2") { // sweep across
        a.yaw = -50 * Ease(t, 0, 0.35f) + 100 * Ease(t, 0.35f, 0.55f) - 50 * Ease(t, 0.7f, 1);
        a.armRightX = -90;
        a.armRightZ = 30;
        return a;
    }
    if (motion == "Atk3") { // both arms overhead, then down
        a.armLeftX = a.armRightX = Swing(t, 0.5f);
        a.bob = 0.08f * Pulse(t, 0.2f, 0.5f);
        a.lean = 25 * Ease(t, 0.45f, 0.55f) * (1 - Ease(t, 0.75f, 1));
        return a;
    }
    if (motion == "Atk4") { // stomp
        a.legRightX = -70 * Pulse(t, 0, 0.5f);
        a.armRightX = -60 * Pulse(t, 0.2f, 0.7f);
        a.armLeftZ = a.armRightZ = 40;
        a.bob = 0.05f * Pulse(t, 0, 0.5f);
        return a;
    }
    if (motion == "Dance") {
        const float s = std::sin(t * kTau * 2);
        a.armLeftZ = a.armRightZ = 120 + 30 * s;
        a.roll = 10 * std::sin(t * kTau);
        a.bob = 0.05f * std::abs(s);
        return a;
    }
    if (motion == "Die") { // topples backwards
        const float k = Ease(t, 0, 0.7f);
        a.lean = -90 * k;
        a.armLeftZ = a.armRightZ = 8 + 60 * k;
        a.legLeftX = a.legRightX = -20 * k;
        return a;
    }
    const float s = std::sin(t * kTau);
    a.bob = 0.015f * s;
    a.armLeftZ = a.armRightZ = 14 + 4 * s;
    return a;
}

Matrix4 Rotation(float x, float y, float z) {
    return glm::mat4_cast(Euler(x, y, z));
}

} // namespace

MeshKind PartMesh(FigurePart part) {
    switch (part) {
    case FigurePart::Head:
        return MeshKind::Sphere;
    case FigurePart::Body:
        return MeshKind::Capsule;
    default:
        return MeshKind::Capsule;
    }
}

FigurePose PoseFigure(FigureKind kind, std::string_view clip, float normalizedTime) {
    const size_t underscore = clip.rfind('_');
    const std::string_view motion = underscore == std::string_view::npos ? clip : clip.substr(underscore + 1);
    const float t = normalizedTime - std::floor(normalizedTime);
    const bool boss = kind == FigureKind::Boss;
    // A clip that does not loop holds its last frame at normalised time 1.
    const float at =
        normalizedTime >= 1 && (motion == "Die" || (boss && motion.starts_with("Atk"))) ? 1.0f : t;
    const Angles a = boss ? BossAngles(motion, at) : RoleAngles(motion, at);
    const Build& b = boss ? kBoss : kRole;

    // The hips carry the whole figure: bob, then turn, lean and roll about the hip point. A figure
    // that topples pivots at its feet instead.
    const Vector3 pivot(0, a.lean < -30 ? 0 : b.hipY, 0);
    const Matrix4 root = glm::translate(Matrix4(1), Vector3(0, a.bob, 0) + pivot) *
                         Rotation(a.lean, a.yaw, a.roll) * glm::translate(Matrix4(1), -pivot);
    FigurePose pose;
    auto place = [&](FigurePart part, const Matrix4& joint, const Vector3& centre, const Vector3& scale) {
        const auto i = static_cast<size_t>(part);
        pose.joints[i] = joint;
        pose.parts[i] = glm::scale(glm::translate(joint, centre), scale);
    };
    place(FigurePart::Body, glm::translate(root, Vector3(0, b.bodyY, 0)), {0, 0, 0},
          {b.bodySize.x, b.bodySize.y * 0.5f, b.bodySize.z});
    place(FigurePart::Head,
          glm::translate(root, Vector3(0, b.headY - b.headSize * 0.4f, 0)) * Rotation(a.headX, 0, 0),
          {0, b.headSize * 0.4f, 0}, Vector3(b.headSize));
    // Limbs: the capsule (2 long) scaled to the limb, hanging below its joint.
    const Vector3 arm(b.armWidth, b.armLength * 0.5f, b.armWidth);
    const Vector3 leg(b.legWidth, b.legLength * 0.5f, b.legWidth);
    place(FigurePart::ArmLeft,
          glm::translate(root, Vector3(-b.shoulderX, b.shoulderY, 0)) * Rotation(a.armLeftX, 0, -a.armLeftZ),
          {0, -b.armLength * 0.5f, 0}, arm);
    place(FigurePart::ArmRight,
          glm::translate(root, Vector3(b.shoulderX, b.shoulderY, 0)) * Rotation(a.armRightX, 0, a.armRightZ),
          {0, -b.armLength * 0.5f, 0}, arm);
    place(FigurePart::LegLeft, glm::translate(root, Vector3(-b.hipX, b.hipY, 0)) * Rotation(a.legLeftX, 0, 0),
          {0, -b.legLength * 0.5f, 0}, leg);
    place(FigurePart::LegRight,
          glm::translate(root, Vector3(b.hipX, b.hipY, 0)) * Rotation(a.legRightX, 0, 0),
          {0, -b.legLength * 0.5f, 0}, leg);
    return pose;
}

} // namespace platform
