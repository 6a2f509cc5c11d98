// Vectors, quaternions and the rotation helpers of the engine's conventions: left-handed, y up,
// z forward; Euler angles in degrees applied z, then x, then y; a positive angle about y turns +z
// toward +x. glm supplies the arithmetic; nothing here changes signs.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
} // namespace Vec3

inline const Quaternion kIdentity{1, 0, 0, 0};

// Rotation from Euler angles in degrees (z first, then x, then y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3{x, y, z});
}
// Scales, then rotates, then moves: a transform's local matrix.
Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vector3 ToEuler(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose +z points along forward with +y as close to up as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
bool Approximately(const Quaternion& a, const Quaternion& b);

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
Vector3 Normalized(const Vector3& v);                   // zero when |v| <= 1e-5
bool Approximately(const Vector3& a, const Vector3& b); // |a - b|^2 < 1e-10
float Angle(const Vector3& from, const Vector3& to);    // degrees, unsigned
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
float MoveTowards(float current, float target, float maxDelta);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t); // t clamped to [0, 1]
float Lerp(float a, float b, float t);
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
float InverseLerp(float a, float b, float value);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
int Clamp(int v, int lo, int hi);
float Sign(float v); // +1 for 0
float Repeat(float t, float length);
float DeltaAngle(float current, float target);

// Critically damped spring toward target; velocity is carried between calls. deltaTime < 0 means
// the scaled frame time.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed = 1e30f,
                 float deltaTime = -1);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float maxSpeed = 1e30f, float deltaTime = -1);

// Integer rounding helpers: halves go to the even neighbour.
int RoundToInt(float v);
int FloorToInt(float v);
int CeilToInt(float v);

} // namespace platform
