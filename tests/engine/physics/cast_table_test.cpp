// Casts against closed-form distances. Each case places one target and one probe; the expected hit is found by
// stepping along the path by the exact distance (which never overshoots), so it is independent of the code tested.

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/physics/physics.h"
#include "physics_scene.h"

namespace eng {
namespace {

using test::PhysicsScene;

// Signed distance from a point to a box centred at the origin with half extents h. The first term
// counts outside, the second inside. For h = 1, the point (3, 0, 0) gives 2, and (0.5, 0, 0) gives
// -0.5, the way to the nearest face.
float SdfBox(Vec3 p, Vec3 h) {
    Vec3 q = glm::abs(p) - h;
    return Length(glm::max(q, Vec3(0))) + std::min(std::max({q.x, q.y, q.z}), 0.0f);
}

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    // A segment whose ends coincide has no direction to project on, so its start is used and the
    // division by zero is avoided.
    float t = Dot(ab, ab) > 0 ? Clamp01(Dot(p - a, ab) / Dot(ab, ab)) : 0;
    return a + ab * t;
}

// Least distance between two segments. It finds the best s on the first line, derives t on the
// second, and if t leaves 0 to 1 pins it to that end and works out s again. Both segments need a
// length above zero, because e and a are divisors.
float SegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s, t;
    float c = Dot(d1, r), b = Dot(d1, d2), denom = a * e - b * b;
    // The denominator vanishes for parallel segments, where many pairs are equally near. Starting
    // from s = 0 is then as good as another choice.
    s = denom > 1e-12f ? Clamp01((b * f - c * e) / denom) : 0;
    t = (b * s + f) / e;
    if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
    } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
    }
    return Length((p1 + d1 * s) - (p2 + d2 * t));
}

enum class Target { Box, Sphere, Capsule };
enum class ProbeKind { Ray, Sphere, Box, Capsule };

struct Case {
    Target target;
    ProbeKind probe;
    Vec3 targetCenter;
    Quat targetRotation;
    Vec3 targetSize;  ///< Box: half extents; sphere: x = radius; capsule: x = radius, y = half length of the axis.
    Vec3 origin;
    Vec3 direction;
    float probeRadius = 0;
    Vec3 probeHalf{0};
    Quat probeRotation = Identity();
    float probeHalfLength = 0;  ///< Capsule: half the distance between its end centres.
};

/// Distance from the probe placed at `origin` to the target, negative inside.
float Distance(const Case& c, Vec3 origin) {
    // Brings a world point into the target's frame, where the box is aligned with the axes as
    // SdfBox expects.
    auto toTarget = [&](Vec3 p) { return Inverse(c.targetRotation) * (p - c.targetCenter); };
    Vec3 axis = c.targetRotation * kUp * c.targetSize.y;
    switch (c.probe) {
        // A ray is handled as a sphere of radius 0, so both share the same formulas.
        case ProbeKind::Ray:
        case ProbeKind::Sphere:
            switch (c.target) {
                case Target::Box:
                    return SdfBox(toTarget(origin), c.targetSize) - c.probeRadius;
                case Target::Sphere:
                    return Length(origin - c.targetCenter) - c.targetSize.x - c.probeRadius;
                case Target::Capsule:
                    return Length(origin - ClosestOnSegment(origin, c.targetCenter - axis, c.targetCenter + axis)) -
                           c.targetSize.x - c.probeRadius;
            }
            break;
        case ProbeKind::Box:  // Against a sphere only: the box's own distance, less the sphere's radius.
            return SdfBox(Inverse(c.probeRotation) * (c.targetCenter - origin), c.probeHalf) - c.targetSize.x;
        case ProbeKind::Capsule: {
            Vec3 half = c.probeRotation * kUp * c.probeHalfLength;
            if (c.target == Target::Sphere)
                return Length(c.targetCenter - ClosestOnSegment(c.targetCenter, origin - half, origin + half)) -
                       c.probeRadius - c.targetSize.x;
            if (c.target == Target::Box) {
                // The box's signed distance is convex, so along the segment a ternary search finds its least.
                auto along = [&](float s) {
                    // Here s = 0 is one end of the probe's axis and s = 1 the other, since -half +
                    // half * 2s runs from -half to +half.
                    return SdfBox(Inverse(c.targetRotation) * (origin - half + half * (2 * s) - c.targetCenter),
                                  c.targetSize);
                };
                float lo = 0, hi = 1;
                // Each round keeps two thirds of the interval, so 100 rounds narrow it beyond what
                // a float can tell apart.
                for (int i = 0; i < 100; ++i) {
                    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
                    if (along(m1) < along(m2))
                        hi = m2;
                    else
                        lo = m1;
                }
                return along(0.5f * (lo + hi)) - c.probeRadius;
            }
            return SegmentSegment(origin - half, origin + half, c.targetCenter - axis, c.targetCenter + axis) -
                   c.probeRadius - c.targetSize.x;
        }
    }
    return 0;
}

/// The expected distance to the hit, or -1 for none (the probe starts inside, leaves, or passes by).
float ExpectedHit(const Case& c, float maxDistance) {
    Vec3 dir = Normalized(c.direction);
    float d0 = Distance(c, c.origin);
    // A probe that starts inside the target counts as no hit, and the casts are held to the same
    // rule.
    if (d0 < -1e-4f) return -1;
    // Within 0.1 mm the probe counts as touching. It hits at distance 0 if moving on by 1 mm
    // brings it more than 0.1 mm nearer. Straight in, the distance drops by the whole 1 mm and the
    // result is 0; sliding along or leaving gives -1.
    if (d0 <= 1e-4f) return Distance(c, c.origin + dir * 1e-3f) < d0 - 1e-4f ? 0 : -1;
    float t = 0;
    for (int i = 0; i < 10000 && t <= maxDistance; ++i) {
        float d = Distance(c, c.origin + dir * t);
        if (d < 1e-6f) return t;
        // The distance is how far the probe can go without passing through anything. With a target
        // 4 ahead, the first step lands on the surface and the second round returns 4. A path that
        // passes by runs beyond maxDistance and ends the loop.
        t += d;
    }
    return -1;
}

// Three independent normal values have no preferred direction, so normalizing them spreads the
// results evenly over the sphere. Cube coordinates would favour the corners. The rotations below
// do the same with four values.
Vec3 RandomUnit(std::mt19937& rng) {
    std::normal_distribution<float> n;
    Vec3 v(n(rng), n(rng), n(rng));
    return Normalized(v);
}

Quat RandomRotation(std::mt19937& rng) {
    std::normal_distribution<float> n;
    return Normalized(Quat(n(rng), n(rng), n(rng), n(rng)));
}

// Draws one random case: about 60% start outside and aim near the target, 15% start near its
// centre, and 25% start on its surface. Adding or removing a draw shifts the random sequence and
// so changes the cases that follow.
Case MakeCase(std::mt19937& rng, Target target, ProbeKind probe) {
    std::uniform_real_distribution<float> u(0, 1);
    Case c;
    c.target = target;
    c.probe = probe;
    c.targetCenter = Vec3(u(rng) * 4 - 2, u(rng) * 4 - 2, u(rng) * 4 - 2);
    c.targetRotation = target == Target::Sphere ? Identity() : RandomRotation(rng);
    c.targetSize = Vec3(0.1f + u(rng) * 1.5f, 0.1f + u(rng) * 1.5f, 0.1f + u(rng) * 1.5f);
    // Has to be 0 for a ray, because the distance function subtracts the radius for rays too.
    c.probeRadius = probe == ProbeKind::Ray ? 0 : 0.005f + u(rng) * 0.6f;
    c.probeHalf = Vec3(0.005f + u(rng) * 0.5f, 0.005f + u(rng) * 0.5f, 0.005f + u(rng) * 0.5f);
    c.probeRotation = RandomRotation(rng);
    c.probeHalfLength = u(rng) * 0.6f;
    float kind = u(rng);
    Vec3 aim = c.targetCenter + RandomUnit(rng) * (0.5f * u(rng));
    if (kind < 0.6f) {
        // From outside, roughly toward the target.
        c.origin = c.targetCenter + RandomUnit(rng) * (4 + u(rng) * 4);
        // The direction is deliberately not of unit length. Hits must still be reported as
        // distances along the path, whatever the scale of the vector.
        c.direction = (aim - c.origin) * (0.2f + u(rng) * 3);
    } else if (kind < 0.75f) {
        // From inside, if the sizes allow.
        c.origin = c.targetCenter + RandomUnit(rng) * 0.02f;
        c.direction = RandomUnit(rng) * (0.5f + u(rng));
    } else {
        // Exactly on the surface: walk in from outside by the exact distance.
        Vec3 from = c.targetCenter + RandomUnit(rng) * 6.0f;
        Vec3 dir = Normalized(c.targetCenter - from);
        float t = 0;
        // Rounding can keep the distance from getting below 1e-7, so the number of rounds is
        // limited. The place reached by then is near enough to count as touching.
        for (int i = 0; i < 2000; ++i) {
            float d = Distance(c, from + dir * t);
            if (d < 1e-7f) break;
            t += d;
        }
        c.origin = from + dir * t;
        // Half of these cases head into the target and half away from it, each tilted at random,
        // to cover both answers for a start in contact.
        c.direction = u(rng) < 0.5f ? dir + RandomUnit(rng) * 0.5f : -dir + RandomUnit(rng) * 0.5f;
    }
    return c;
}

// Turns the case's half measures into the full sizes that the scene helpers take. A capsule of
// radius 0.5 and half axis 1 gets a height of 2 * 1.5 = 3, caps included.
Collider& Build(PhysicsScene& s, const Case& c) {
    switch (c.target) {
        case Target::Box:
            return s.Box(c.targetCenter, c.targetSize * 2.0f, c.targetRotation);
        case Target::Sphere:
            return s.Sphere(c.targetCenter, c.targetSize.x);
        case Target::Capsule:
            return s.Capsule(c.targetCenter, c.targetSize.x, 2 * (c.targetSize.x + c.targetSize.y), c.targetRotation);
    }
    return s.Sphere(c.targetCenter, c.targetSize.x);
}

bool Cast(PhysicsScene& s, const Case& c, float maxDistance, RaycastHit& hit) {
    Physics& p = s.physics;
    switch (c.probe) {
        case ProbeKind::Ray:
            return p.Raycast(c.origin, c.direction, hit, maxDistance);
        case ProbeKind::Sphere:
            return p.SphereCast(c.origin, c.probeRadius, c.direction, hit, maxDistance);
        case ProbeKind::Box:
            return p.BoxCast(c.origin, c.probeHalf, c.direction, hit, c.probeRotation, maxDistance);
        case ProbeKind::Capsule: {
            // Must match the end points used in the distance function, or the cast and its
            // expected value would describe different capsules.
            Vec3 half = c.probeRotation * kUp * c.probeHalfLength;
            return p.CapsuleCast(c.origin - half, c.origin + half, c.probeRadius, c.direction, hit, maxDistance);
        }
    }
    return false;
}

struct Pairing {
    Target target;
    ProbeKind probe;
    const char* name;
};

class CastTable : public ::testing::TestWithParam<Pairing> {};

TEST_P(CastTable, AgreesWithClosedFormDistances) {
    // The seed depends on the pairing, so each one gets its own cases and gets the same ones in
    // every run.
    std::mt19937 rng(20260101 + int(GetParam().target) * 10 + int(GetParam().probe));
    int hits = 0, onSurface = 0;
    for (int i = 0; i < 300; ++i) {
        Case c = MakeCase(rng, GetParam().target, GetParam().probe);
        const float maxDistance = 12;
        float expected = ExpectedHit(c, maxDistance);
        // A new scene for every case leaves the target as the one collider to hit.
        PhysicsScene s;
        Collider& target = Build(s, c);
        RaycastHit hit;
        bool got = Cast(s, c, maxDistance, hit);
        SCOPED_TRACE(::testing::Message() << "case " << i << " half " << c.probeHalfLength << " r " << c.probeRadius
                                          << " expected " << expected << " got " << got << " at " << hit.distance);
        Vec3 dir = Normalized(c.direction);
        if (expected >= 0 && !got) {
            // Grazing paths decide a hit on less than a millimetre; either answer is right there.
            float nearest = INFINITY;
            // Samples the path at every millimetre for the nearest approach. A missed hit is
            // accepted if the probe comes within 1 mm of just touching.
            for (float t = 0; t <= maxDistance; t += 0.001f)
                nearest = std::min(nearest, Distance(c, c.origin + dir * t));
            EXPECT_LT(std::fabs(nearest), 1e-3f);
            continue;
        }
        if (expected < 0) {
            // An unexpected hit is tolerated under two conditions: the probe really touches the
            // target at the reported distance, and it did not start inside.
            if (got) {
                EXPECT_LT(Distance(c, c.origin + dir * hit.distance), 1e-3f) << "a hit where there is none";
                EXPECT_GT(Distance(c, c.origin), -1e-3f) << "a hit from inside";
            }
            continue;
        }
        ++hits;
        if (expected == 0) ++onSurface;
        EXPECT_NEAR(hit.distance, expected, 1e-3f);
        EXPECT_EQ(hit.collider, &target);
        // The normal is where the distance grows fastest, just before the touch.
        Vec3 at = c.origin + dir * (hit.distance - 2e-3f);
        // Offset for central differences along each axis. The results are not divided by 2h, since
        // only the direction of the gradient is compared.
        const float h = 1e-4f;
        Vec3 gradient(Distance(c, at + Vec3(h, 0, 0)) - Distance(c, at - Vec3(h, 0, 0)),
                      Distance(c, at + Vec3(0, h, 0)) - Distance(c, at - Vec3(0, h, 0)),
                      Distance(c, at + Vec3(0, 0, h)) - Distance(c, at - Vec3(0, 0, h)));
        EXPECT_LT(Angle(hit.normal, gradient), 3.0f);
        // The copy becomes a ray with radius 0, so the distance function measures the bare hit
        // point against the target instead of the whole probe.
        Case surface = c;
        surface.probe = ProbeKind::Ray;
        surface.probeRadius = 0;
        EXPECT_LT(std::fabs(Distance(surface, hit.point)), 1e-3f) << "the point is off the surface";
    }
    // Many cases leave the loop early, so these minimums make sure that enough real hits, and
    // enough starts in contact, went through the full checks.
    EXPECT_GT(hits, 60);
    EXPECT_GT(onSurface, 5);
}

// Box probes are paired with spheres alone, because the distance function has no formula for a box
// against the other targets. The names become part of the test names, so they have to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pairs, CastTable,
                         ::testing::Values(Pairing{Target::Box, ProbeKind::Ray, "RayBox"},
                                           Pairing{Target::Sphere, ProbeKind::Ray, "RaySphere"},
                                           Pairing{Target::Capsule, ProbeKind::Ray, "RayCapsule"},
                                           Pairing{Target::Box, ProbeKind::Sphere, "SphereBox"},
                                           Pairing{Target::Sphere, ProbeKind::Sphere, "SphereSphere"},
                                           Pairing{Target::Capsule, ProbeKind::Sphere, "SphereCapsule"},
                                           Pairing{Target::Sphere, ProbeKind::Box, "BoxSphere"},
                                           Pairing{Target::Sphere, ProbeKind::Capsule, "CapsuleSphere"},
                                           Pairing{Target::Box, ProbeKind::Capsule, "CapsuleBox"},
                                           Pairing{Target::Capsule, ProbeKind::Capsule, "CapsuleCapsule"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
