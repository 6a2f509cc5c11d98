/*
 * Builds and takes apart rotations, measures vectors and angles, and eases values toward targets,
 * with degrees at the interface and radians inside. Results depend on the arguments alone, except
 * that the two SmoothDamp overloads also update the caller's velocity and read the frame time from
 * Time when deltaTime is negative. Some functions rely on the exact zero a helper returns for
 * degenerate input: LookRotation on Normalized, RotateTowards on Angle.
 */
#include "platform/util/Math.h"

#include "platform/frame/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace platform {
namespace {
constexpr float kDegToRad = 0.01745329251994329577f;
constexpr float kRadToDeg = 57.2957795130823208768f;

// fmod keeps the sign of its input, so -30 stays -30 and then becomes 330. A tiny negative such as
// -1e-6 rounds to exactly 360 when 360 is added; the last test turns that into 0 so that the
// result stays below 360.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
} // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDegToRad, Normalized(axis));
}

Quaternion Euler(const Vector3& d) {
    // Most rotations turn about one or two axes (every posed limb of every figure, every frame): an
    // axis without an angle costs nothing.
    Quaternion q = kIdentity;
    // Each factor is appended on the right, giving y * x * z, so a vector is turned by z first;
    // reordering these lines changes the rotation.
    if (d.y != 0) q = glm::angleAxis(d.y * kDegToRad, Vec3::up);
    if (d.x != 0) q = q * glm::angleAxis(d.x * kDegToRad, Vec3::right);
    if (d.z != 0) q = q * glm::angleAxis(d.z * kDegToRad, Vec3::forward);
    return q;
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4 m = glm::mat4_cast(rotation);
    // Scaling the columns puts the scale to the right of the rotation, so it acts along the local
    // axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1);
    return m;
}

Vector3 ToEuler(const Quaternion& qIn) {
    // Decompose R = Ry * Rx * Rz. Row 1, column 2 of R is -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x, y, z;
    // Within about 0.06 degrees of straight up or down cos(x) is almost 0, so the terms the other
    // branch uses for y and z vanish and only their combination can be recovered.
    if (std::abs(sx) > 0.9999995f) {
        // Gimbal lock: fold z into y.
        x = std::asin(sx);
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    } else {
        x = std::asin(sx);
        // Both arguments of each atan2 carry the same positive factor cos(x), which cancels.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) == 0) return kIdentity;
    Vector3 x = glm::cross(up, f);
    // With up parallel to forward there is no sideways axis to build on, so the shortest turn from
    // +z is used.
    if (SqrMagnitude(x) < 1e-12f) return glm::rotation(Vec3::forward, f);
    x = glm::normalize(x);
    const Vector3 y = glm::cross(f, x);
    return glm::quat_cast(glm::mat3(x, y, f));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return Approximately(a, b) ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

bool Approximately(const Quaternion& a, const Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 1.0f - 1e-6f;
}

float Magnitude(const Vector3& v) {
    return std::sqrt(SqrMagnitude(v));
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
float Distance(const Vector3& a, const Vector3& b) {
    return Magnitude(a - b);
}

Vector3 Normalized(const Vector3& v) {
    const float m = Magnitude(v);
    return m > 1e-5f ? v / m : Vec3::zero;
}

bool Approximately(const Vector3& a, const Vector3& b) {
    return SqrMagnitude(a - b) < 1e-10f;
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

// Turning +z to +x about up gives +90 and the reverse -90; a zero cross product keeps the plus
// sign, so exactly opposite vectors give +180.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float unsignedAngle = Angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -unsignedAngle : unsignedAngle;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float sq = SqrMagnitude(v);
    return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float sq = SqrMagnitude(d);
    // The zero test prevents a division by zero below. A negative step otherwise never snaps and
    // moves away from target.
    if (sq == 0 || (maxDistanceDelta >= 0 && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Clamp(float v, float lo, float hi) {
    return std::clamp(v, lo, hi);
}
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
int Clamp(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}
float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// floor makes negatives wrap upward: Repeat(-30, 360) is -30 + 360 = 330.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// From 350 to 10 the raw -340 wraps to 20; from 10 to 350 the 340 becomes -20. The result is the
// short way round, with a half turn given as +180.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Turns the direction about an axis perpendicular to both vectors while the length is blended
// linearly; a vector too short to have a direction falls back to a straight blend.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Clamp01(t);
    const float la = Magnitude(a), lb = Magnitude(b);
    const float length = la + (lb - la) * t;
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    const Vector3 na = a / la, nb = b / lb;
    const float angle = std::acos(std::clamp(glm::dot(na, nb), -1.0f, 1.0f));
    Vector3 axis = glm::cross(na, nb);
    if (SqrMagnitude(axis) < 1e-12f) {
        if (glm::dot(na, nb) > 0) return na * length;
        // Opposite directions: any perpendicular axis turns one into the other.
        axis = glm::cross(na, std::abs(na.x) < 0.9f ? Vec3::right : Vec3::up);
    }
    return glm::angleAxis(angle * t, glm::normalize(axis)) * na * length;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (deltaTime < 0) deltaTime = Time::deltaTime();
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // k approximates e^-x: with smoothTime 0.5 and deltaTime 0.1, x is 0.4 and k is 1 / 1.4918,
    // about 0.670.
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float originalTarget = target;
    // The speed limit works by pulling the goal to within maxChange of current; the real target is
    // kept for the overshoot test.
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    float out = target + (change + temp) * k;
    if (deltaTime > 0) velocity = (velocity - omega * temp) * k;
    if ((originalTarget - current > 0) == (out > originalTarget)) {
        out = originalTarget;
        // A step of zero length leaves the velocity for the next call.
        if (deltaTime > 0) velocity = 0;
    }
    return out;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    if (deltaTime < 0) deltaTime = Time::deltaTime();
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = ClampMagnitude(current - targetIn, maxSpeed * smoothTime);
    const Vector3 target = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    Vector3 out = target + (change + temp) * k;
    if (deltaTime > 0) velocity = (velocity - omega * temp) * k;
    // A positive dot product means the step went beyond the target as seen from current.
    if (glm::dot(targetIn - current, out - targetIn) > 0) {
        out = targetIn;
        if (deltaTime > 0) velocity = Vec3::zero;
    }
    return out;
}

int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(v));
}
// Rounds down for negatives too: -0.5 gives -1, where a bare cast would give 0.
int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

} // namespace platform
