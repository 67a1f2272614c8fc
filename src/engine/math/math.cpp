/*
 * Scalar, vector and rotation helpers on top of glm, with angles in degrees unless a parameter
 * name says radians. Many of them give a fixed answer for degenerate input, such as a zero vector
 * or an empty range, where the plain formula would divide by zero. Nothing is stored between
 * calls; the SmoothDamp functions hand their velocity back to the caller, who passes it in again
 * next time.
 */
#include "engine/math/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

float WrapDegrees(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330 on the next line.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which would fall outside the range.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v) {
    // The ends may be in either order: from 10 to 0, the value 7.5 gives 0.25.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor rounds down, so negative input wraps upward: -30 with length 360 gives 330.
    float r = t - std::floor(t / length) * length;
    return r >= length ? 0.0f : r;
}

float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference of -340 wraps to 20; from 10 to 350 it is 340, returned as
    // -20. A half turn comes out as +180.
    float d = Repeat(to - from, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: going from 350 to 10 ends at 370.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Within reach the target is returned as written. Otherwise the result continues from current,
    // so 350 towards 10 by 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve is flat at both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// A critically damped spring: decay approximates exp(-x), which keeps long time steps stable. The
// caller must keep velocity between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Pulling the target closer is what limits the speed; original keeps the real one for the
    // overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((original - current > 0.0f) == (result > original)) {  // Overshot: land exactly and stop.
        result = original;
        velocity = (result - original) / dt;
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // Moves the target to within half a turn of current, so the spring takes the short way round.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000, and has a small floor for
    // values near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
bool IsFinite(float v) {
    return std::isfinite(v);
}
bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}
float SqrLength(Vec3 v) {
    return Dot(v, v);
}
float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}

Vec3 Normalized(Vec3 v) {
    float len = Length(v);
    return len > kEpsilon ? v / len : Vec3(0);
}

Vec2 Normalized(Vec2 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > kEpsilon ? v / len : Vec2(0);
}

Vec3 ClampLength(Vec3 v, float maxLength) {
    float sq = SqrLength(v);
    return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
}

float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec3 Cross(Vec3 a, Vec3 b) {
    return glm::cross(a, b);
}

float Angle(Vec3 from, Vec3 to) {
    float denominator = std::sqrt(SqrLength(from) * SqrLength(to));
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    return std::acos(Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float unsignedAngle = Angle(from, to);
    // The sign tells which side of axis the turn lies on; a zero dot product counts as positive.
    return Dot(axis, Cross(from, to)) < 0 ? -unsignedAngle : unsignedAngle;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    float la = Length(a), lb = Length(b);
    if (la <= kEpsilon || lb <= kEpsilon) return Lerp(a, b, t);
    Vec3 na = a / la, nb = b / lb;
    float cosine = Clamp(Dot(na, nb), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    // Length is blended apart from direction: lengths 2 and 4 give 3 halfway.
    float length = la + (lb - la) * t;
    // Below this angle the division by sin(angle) further down would lose its precision.
    if (angle < 1e-4f) return Lerp(a, b, t);
    if (angle > 3.14159f) {  // Opposite: turn about any perpendicular axis.
        // The helper axis is chosen away from na, so that the cross product cannot vanish.
        Vec3 axis = Normalized(Cross(na, std::fabs(na.x) < 0.9f ? kRight : kUp));
        return AngleAxis(180.0f * t, axis) * na * length;
    }
    Vec3 direction = (na * std::sin((1 - t) * angle) + nb * std::sin(t * angle)) / std::sin(angle);
    return Normalized(direction) * length;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 delta = target - current;
    float distance = Length(delta);
    // The zero test keeps the division valid even when maxDistance is negative.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + delta / distance * maxDistance;
}

Vec3 RotateTowards(Vec3 current, Vec3 target, float maxRadians, float maxLengthDelta) {
    float lc = Length(current), lt = Length(target);
    if (lc <= kEpsilon || lt <= kEpsilon) return MoveTowards(current, target, maxLengthDelta);
    float angle = Angle(current, target) * kDegToRad;
    float length = MoveTowards(lc, lt, maxLengthDelta);
    // Direction and length have separate limits, so the direction may arrive while the length is
    // still catching up.
    if (angle <= maxRadians) return target / lt * length;
    Vec3 axis = Cross(current, target);
    // Opposite vectors have no cross product to turn about, so any perpendicular axis is used. The
    // 0.9 is scaled by lc because current is not normalised.
    if (SqrLength(axis) < 1e-12f) axis = Cross(current, std::fabs(current.x) < 0.9f * lc ? kRight : kUp);
    return AngleAxis(maxRadians * kRadToDeg, Normalized(axis)) * (current / lc) * length;
}

Vec3 Project(Vec3 v, Vec3 onNormal) {
    float sq = SqrLength(onNormal);
    // Dividing by the squared length means onNormal need not be a unit vector.
    return sq < 1e-15f ? Vec3(0) : onNormal * (Dot(v, onNormal) / sq);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
    return v - Project(v, planeNormal);
}
Vec3 Reflect(Vec3 v, Vec3 normal) {
    // Unlike Project, this needs a unit normal.
    return v - 2.0f * Dot(v, normal) * normal;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Clamping the whole vector, not each component, keeps the direction of travel.
    Vec3 change = ClampLength(current - target, maxSpeed * smoothTime);
    Vec3 original = target;
    target = current - change;
    Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    Vec3 result = target + (change + temp) * decay;
    // A positive product means the result lies beyond the target as seen from current.
    if (Dot(original - current, result - original) > 0) {  // Overshot: land exactly and stop.
        result = original;
        velocity = (result - original) / dt;
    }
    return result;
}

Vec3 Flat(Vec3 v) {
    return Vec3(v.x, 0, v.z);
}

Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = Normalized(axis);
    if (n == Vec3(0)) return Identity();
    return glm::angleAxis(degrees * kDegToRad, n);
}

Quat Euler(Vec3 degrees) {
    // The rightmost factor acts first: roll, then pitch, then yaw. EulerAngles takes rotations
    // apart in this same order.
    return AngleAxis(degrees.y, kUp) * AngleAxis(degrees.x, kRight) * AngleAxis(degrees.z, kForward);
}

Vec3 EulerAngles(Quat q) {
    glm::mat3 m = glm::mat3_cast(Normalized(q));
    // m[column][row]; the rotation is Ry * Rx * Rz.
    float sinX = -m[2][1];
    float x, y, z;
    // Looking straight up or down, yaw and roll turn about the same line and cannot be told apart,
    // so roll is set to 0 and yaw takes the whole turn.
    if (std::fabs(sinX) > 0.99999f) {
        x = sinX > 0 ? 90.0f : -90.0f;
        y = std::atan2(-m[0][2], m[0][0]) * kRadToDeg;
        z = 0;
    } else {
        x = std::asin(Clamp(sinX, -1.0f, 1.0f)) * kRadToDeg;
        y = std::atan2(m[2][0], m[2][2]) * kRadToDeg;
        z = std::atan2(m[0][1], m[1][1]) * kRadToDeg;
    }
    // Angles come back from 0 up to 360, so a pitch of -30 reads as 330.
    return Vec3(WrapDegrees(x), WrapDegrees(y), WrapDegrees(z));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return Identity();
    Vec3 x = Cross(up, z);
    if (SqrLength(x) < 1e-10f) x = Cross(Vec3(0, 0, z.y > 0 ? -1.0f : 1.0f), z);  // Straight up or down.
    // Reached, for example, when up is zero and forward lies along Z.
    if (SqrLength(x) < 1e-10f) x = kRight;
    x = Normalized(x);
    // Rebuilt from the other two axes, so up is only a hint and need not be perpendicular to
    // forward.
    Vec3 y = Cross(z, x);
    return Normalized(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3(0) || b == Vec3(0)) return Identity();
    float d = Clamp(Dot(a, b), -1.0f, 1.0f);
    // Nearly equal directions leave a cross product too short to serve as an axis.
    if (d > 0.999999f) return Identity();
    if (d < -0.999999f) {
        Vec3 axis = Cross(a, std::fabs(a.x) < 0.9f ? kRight : kUp);
        return AngleAxis(180.0f, axis);
    }
    return AngleAxis(std::acos(d) * kRadToDeg, Cross(a, b));
}

Quat Slerp(Quat a, Quat b, float t) {
    return Normalized(glm::slerp(a, b, Clamp01(t)));
}

Quat Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way.
    if (glm::dot(a, b) < 0) b = -b;
    return Normalized(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

float Angle(Quat a, Quat b) {
    float d = std::fmin(std::fabs(glm::dot(Normalized(a), Normalized(b))), 1.0f);
    // Angles below roughly 0.16 degrees count as 0, which makes RotateTowards finish on the target
    // and avoids its division by zero.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The limit becomes a share of the way: 30 of 90 degrees is a third.
    return Slerp(from, to, std::fmin(1.0f, maxDegrees / angle));
}

Quat Inverse(Quat q) {
    return glm::inverse(q);
}

Quat Normalized(Quat q) {
    float len = std::sqrt(glm::dot(q, q));
    return len > 1e-12f ? Quat(q.w / len, q.x / len, q.y / len, q.z / len) : Identity();
}

Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns applies scale before rotation, along the object's own axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

}  // namespace eng
