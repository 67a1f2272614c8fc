/*
 * Pins down the conventions and edge cases of the math library: rotation order and handedness,
 * clamping, angle wrapping, and results for zero-length, tiny and infinite input. Rotations are
 * mostly compared by the angle between them, because different Euler triples can describe the same
 * rotation. The tests are independent of each other and share only ExpectNear.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace eng {
namespace {

// Compares each component on its own, so a failure shows which axis is off. The tolerance is
// therefore per axis, not a distance.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathTest, EulerAnglesTurnLeftHandedAndApplyZThenXThenY) {
    // A pitch of 30 degrees tips forward down by sin 30 = 0.5 and leaves cos 30 = sqrt(3) / 2
    // along z.
    ExpectNear(Euler({30, 0, 0}) * kForward, {0, -0.5f, std::sqrt(3.0f) / 2});  // pitch looks down
    ExpectNear(Euler({0, 90, 0}) * kForward, kRight);                           // yaw turns right
    ExpectNear(Euler({0, 0, 90}) * kRight, kUp);
    // Roll first, then yaw: right rolls to up, and yaw leaves up alone. The other order gives back -forward.
    ExpectNear(Euler({0, 90, 90}) * kRight, kUp);
    // Pitch before yaw: forward pitched down, then turned right.
    ExpectNear(Euler({90, 90, 0}) * kForward, -kUp);
    // Pitch first gives (0, -0.707, 0.707), then a yaw of 90 turns the z part onto x: (0.707,
    // -0.707, 0).
    ExpectNear(Euler({45, 90, 0}) * kForward, Vec3(std::sqrt(0.5f), -std::sqrt(0.5f), 0));
}

TEST(MathTest, EulerAnglesReadBackInRangeAndRebuildTheSameRotation) {
    // Includes pitches of exactly 90 and -90 degrees, where yaw and roll turn about the same axis
    // and can't be told apart, and angles beyond one full turn.
    const Vec3 cases[] = {{0, 0, 0},    {10, 20, 30}, {-30, -45, -60}, {359, 361, 720}, {89.9f, 10, 20}, {90, 40, 0},
                          {-90, 40, 0}, {90, 40, 25}, {-90, 40, 25},   {180, 0, 0},     {45, 180, 90},   {-10, 270, 5}};
    for (Vec3 degrees : cases) {
        Quat q = Euler(degrees);
        Vec3 back = EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f) << degrees.x << "," << degrees.y << "," << degrees.z;
            EXPECT_LT(back[i], 360.0f) << degrees.x << "," << degrees.y << "," << degrees.z;
        }
        // Compares rotations, not angles: {180, 0, 0} is the same rotation as {0, 180, 180}, so
        // either may be read back.
        EXPECT_LT(Angle(Euler(back), q), 0.05f) << degrees.x << "," << degrees.y << "," << degrees.z;
    }
    ExpectNear(EulerAngles(Euler({-30, 0, 0})), {330, 0, 0}, 1e-3f);
}

TEST(MathTest, NormalisingTinyVectorsGivesZero) {
    struct Case {
        float length;
        bool zero;
    };
    // The cutoff lies between 1e-5, which still gives zero, and 2e-5, which must give a unit
    // vector.
    for (Case c : {Case{0, true}, Case{1e-7f, true}, Case{1e-5f, true}, Case{2e-5f, false}, Case{3, false}}) {
        Vec3 n = Normalized(Vec3(0, c.length, 0));
        Vec2 n2 = Normalized(Vec2(c.length, 0));
        EXPECT_EQ(n == Vec3(0), c.zero) << c.length;
        EXPECT_EQ(n2 == Vec2(0), c.zero) << c.length;
        if (!c.zero) {
            EXPECT_NEAR(Length(n), 1.0f, 1e-6f) << c.length;
        }
    }
}

// A zero vector has no direction, so angles to it read 0 and rotations built from it are exactly
// the identity, not NaN.
TEST(MathTest, DegenerateDirections) {
    EXPECT_EQ(Angle(Vec3(0), kUp), 0.0f);
    EXPECT_EQ(Angle(kUp, Vec3(0)), 0.0f);
    EXPECT_EQ(LookRotation(Vec3(0)), Identity());
    EXPECT_EQ(FromToRotation(Vec3(0), kUp), Identity());
    EXPECT_EQ(AngleAxis(30, Vec3(0)), Identity());
}

TEST(MathTest, LookRotationWorksStraightDownAndUp) {
    struct Case {
        Vec3 forward;
        Vec3 sameAs;  ///< Euler angles of the expected rotation
    };
    // Straight up and down are parallel to the up axis, which then can't settle the roll. The
    // expected angles fix it at yaw 0. The {0, -5, 0} row shows that the length of the direction
    // doesn't matter.
    for (Case c : {Case{{0, -1, 0}, {90, 0, 0}}, Case{{0, -5, 0}, {90, 0, 0}}, Case{{0, 1, 0}, {-90, 0, 0}},
                   Case{{1, 0, 0}, {0, 90, 0}}, Case{{0, -1, 1}, {45, 0, 0}}}) {
        Quat q = LookRotation(c.forward);
        EXPECT_TRUE(IsFinite(q));
        ExpectNear(q * kForward, Normalized(c.forward));
        EXPECT_LT(Angle(q, Euler(c.sameAs)), 0.01f) << c.forward.x << "," << c.forward.y << "," << c.forward.z;
    }
}

TEST(MathTest, BlendFactorsClampAndSignOfZeroIsPlusOne) {
    EXPECT_EQ(Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    EXPECT_EQ(Lerp(Vec3(0), Vec3(1), 3.0f), Vec3(1));
    // 20 lies at 2 on the range 0 to 10 and is clamped to 1. The next line has an empty range,
    // which gives 0 instead of a division by zero.
    EXPECT_EQ(InverseLerp(0, 10, 20), 1.0f);
    EXPECT_EQ(InverseLerp(3, 3, 20), 0.0f);
    EXPECT_LT(Angle(Slerp(Identity(), Euler({0, 90, 0}), 5.0f), Euler({0, 90, 0})), 0.01f);
    EXPECT_LT(Angle(Lerp(Identity(), Euler({0, 90, 0}), -1.0f), Identity()), 0.01f);
    EXPECT_EQ(SmoothStep(0, 1, 2), 1.0f);
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.0f), 1.0f);
    EXPECT_EQ(Sign(-2.0f), -1.0f);
}

TEST(MathTest, SphericalBlendsStayFiniteAtTinyAngles) {
    Quat a = Euler({0, 10, 0});
    // In degrees. Toward 0 the sine of the angle, by which a spherical blend divides, vanishes, so
    // these steps reach the point where a plain formula would give NaN.
    for (float apart : {0.0f, 1e-6f, 1e-4f, 1e-2f}) {
        Quat b = Euler({0, 10 + apart, 0});
        Quat q = Slerp(a, b, 0.5f);
        EXPECT_TRUE(IsFinite(q)) << apart;
        EXPECT_LT(Angle(q, a), 0.01f + apart) << apart;
        Vec3 v = Slerp(kForward, Euler({0, apart, 0}) * kForward, 0.5f);
        EXPECT_TRUE(IsFinite(v)) << apart;
        EXPECT_NEAR(Length(v), 1.0f, 1e-5f) << apart;
    }
    // Halfway between two vectors of length 2 the length is still 2. A straight blend would cut
    // the corner and give (1, 0, 1), of length 1.41.
    ExpectNear(Slerp(kForward * 2.0f, kRight * 2.0f, 0.5f), Vec3(std::sqrt(2.0f), 0, std::sqrt(2.0f)));
}

TEST(MathTest, InfinitiesAreKept) {
    // Built without fast-math: infinities and NaNs are still seen for what they are.
    volatile float inf = std::numeric_limits<float>::infinity();
    // Volatile makes the value be read at run time, so that the compiler can't settle the checks
    // below in advance.
    volatile float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(IsFinite(float(inf)));
    EXPECT_FALSE(IsFinite(float(nan)));
    EXPECT_FALSE(IsFinite(Vec3(0, float(inf), 0)));
    // The default top speed of a smooth approach is unbounded.
    float velocity = 0;
    // After half the smoothing time the value must be well on its way but not past 100. The
    // infinite top speed must not leak into the velocity either.
    float x = SmoothDamp(0, 100, velocity, 0.1f, 0.05f);
    EXPECT_GT(x, 10.0f);
    EXPECT_LT(x, 100.0f);
    EXPECT_TRUE(IsFinite(velocity));
}

TEST(MathTest, AnglesWrap) {
    // The shortest signed way: 350 to 10 is +20 across the wrap, not -340. A half turn could go
    // both ways and is given as +180.
    EXPECT_EQ(DeltaAngle(350, 10), 20.0f);
    EXPECT_EQ(DeltaAngle(10, 350), -20.0f);
    EXPECT_EQ(DeltaAngle(0, 180), 180.0f);
    EXPECT_EQ(Repeat(-1, 360), 359.0f);
    // Steps up toward 370, the same heading as 10, instead of back down through 340 degrees.
    EXPECT_EQ(MoveTowardsAngle(350, 10, 5), 355.0f);
}

}  // namespace
}  // namespace eng
