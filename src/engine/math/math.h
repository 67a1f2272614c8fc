#pragma once
// Vectors, rotations and the scalar helpers every layer uses.
// Left-handed: x right, y up, z forward. Metres, degrees, seconds.
// Euler angles apply z, then x, then y; positive pitch looks down, positive yaw turns right.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr float kEpsilon = 1e-5f;  ///< Lengths at or below this normalise to zero.

inline Quat Identity() {
    return Quat(1, 0, 0, 0);
}

// Scalars
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  ///< t clamps to 0..1.
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);  ///< 0 when a == b.
float Sign(float v);                           ///< +1 for 0.
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);     ///< Into [0, length).
float DeltaAngle(float from, float to);  ///< Shortest signed difference, degrees, in (-180, 180].
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
/// Critically damped approach; velocity is the caller's state. smoothTime in seconds, dt 0 leaves both as they are.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed = INFINITY);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = INFINITY);
bool Approximately(float a, float b);
bool IsFinite(float v);
bool IsFinite(Vec3 v);
bool IsFinite(Quat q);

// Vectors
float Length(Vec3 v);
float SqrLength(Vec3 v);
float Distance(Vec3 a, Vec3 b);
Vec3 Normalized(Vec3 v);  ///< Zero for lengths of kEpsilon or less.
Vec2 Normalized(Vec2 v);
Vec3 ClampLength(Vec3 v, float maxLength);
float Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
float Angle(Vec3 from, Vec3 to);  ///< Unsigned, degrees; 0 when either is zero.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
Vec3 Lerp(Vec3 a, Vec3 b, float t);  ///< t clamps to 0..1.
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
Vec3 Slerp(Vec3 a, Vec3 b, float t);  ///< Spherical; linear at tiny angles.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthDelta);
Vec3 Project(Vec3 v, Vec3 onNormal);
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);
Vec3 Reflect(Vec3 v, Vec3 normal);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed = INFINITY);
Vec3 Flat(Vec3 v);  ///< The same with y = 0.

// Rotations
Quat Euler(Vec3 degrees);  ///< z, then x, then y.
Vec3 EulerAngles(Quat q);  ///< Degrees, each in [0, 360).
Quat AngleAxis(float degrees, Vec3 axis);
Quat LookRotation(Vec3 forward, Vec3 up = kUp);  ///< Identity for a zero forward; looking straight up or down works.
Quat FromToRotation(Vec3 from, Vec3 to);
Quat Slerp(Quat a, Quat b, float t);  ///< t clamps to 0..1; linear at tiny angles.
Quat Lerp(Quat a, Quat b, float t);
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
float Angle(Quat a, Quat b);  ///< Degrees between two rotations.
Quat Inverse(Quat q);
Quat Normalized(Quat q);

Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace eng
