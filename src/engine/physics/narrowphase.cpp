#include "engine/physics/narrowphase.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kTouch = 2e-5f;       ///< A sweep has arrived within this distance, m.
constexpr float kInside = 1e-4f;      ///< A start deeper than this is inside, m.
constexpr float kStartBack = 1e-2f;   ///< How far back a touching start looks to tell in from out, m.
constexpr float kNormalBack = 5e-3f;  ///< Flat shapes take their normal from this far back, m.
constexpr float kArrival = 1e-3f;     ///< Within this, a sweep whose normal swings across the path has arrived, m.
constexpr int kMaxIterations = 48;

/// Largest rounding radius whose normal is well defined at contact.
constexpr float kRoundNormal = 1e-3f;

btTransform Shifted(const btTransform& t, const btVector3& by) {
    btTransform s = t;
    s.setOrigin(t.getOrigin() + by);
    return s;
}

bool IsPolytope(const btConvexShape& s) {
    return s.isPolyhedral();
}

/// Vertices of the face (or edge, or corner) of `shape` that lies furthest along `dir`.
int SupportFeature(const btConvexShape& shape, const btTransform& pose, const btVector3& dir, btVector3* out,
                   int capacity) {
    if (!shape.isPolyhedral()) return 0;
    const auto& poly = static_cast<const btPolyhedralConvexShape&>(shape);
    int count = poly.getNumVertices();
    float best = -INFINITY;
    float lo = INFINITY;
    for (int i = 0; i < count; ++i) {
        btVector3 v;
        poly.getVertex(i, v);
        float d = float((pose * v).dot(dir));
        best = std::max(best, d);
        lo = std::min(lo, d);
    }
    float tolerance = std::max(1e-4f, (best - lo) * 1e-3f);
    int n = 0;
    for (int i = 0; i < count && n < capacity; ++i) {
        btVector3 v;
        poly.getVertex(i, v);
        btVector3 w = pose * v;
        if (float(w.dot(dir)) >= best - tolerance) out[n++] = w;
    }
    return n;
}

struct P2 {
    float x, y;
};

float Cross2(P2 o, P2 a, P2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/// Counter-clockwise hull of a few points, in place; returns the count.
int Hull2(P2* p, int n) {
    std::sort(p, p + n, [](P2 a, P2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    P2 h[32];
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && Cross2(h[k - 2], h[k - 1], p[i]) <= 1e-12f)
            --k;
        h[k++] = p[i];
    }
    for (int i = n - 2, t = k + 1; i >= 0; --i) {
        while (k >= t && Cross2(h[k - 2], h[k - 1], p[i]) <= 1e-12f)
            --k;
        h[k++] = p[i];
    }
    k = std::max(1, k - 1);
    std::copy(h, h + k, p);
    return k;
}

/// Clips `subject` (a polygon, or a segment when n is 2) by the convex counter-clockwise `clip` polygon.
int Clip(P2* subject, int n, const P2* clip, int m) {
    if (n == 2) {
        P2 p = subject[0], q = subject[1];
        for (int e = 0; e < m; ++e) {
            P2 a = clip[e], b = clip[(e + 1) % m];
            float dp = Cross2(a, b, p), dq = Cross2(a, b, q);
            if (dp < 0 && dq < 0) return 0;
            if (dp < 0) p = {p.x + (q.x - p.x) * dp / (dp - dq), p.y + (q.y - p.y) * dp / (dp - dq)};
            if (dq < 0) q = {q.x + (p.x - q.x) * dq / (dq - dp), q.y + (p.y - q.y) * dq / (dq - dp)};
        }
        subject[0] = p;
        subject[1] = q;
        return 2;
    }
    P2 in[64], out[64];
    std::copy(subject, subject + n, in);
    for (int e = 0; e < m && n > 0; ++e) {
        P2 a = clip[e], b = clip[(e + 1) % m];
        int k = 0;
        for (int i = 0; i < n; ++i) {
            P2 p = in[i], q = in[(i + 1) % n];
            float dp = Cross2(a, b, p), dq = Cross2(a, b, q);
            if (dp >= 0 && k < 64) out[k++] = p;
            if ((dp >= 0) != (dq >= 0) && k < 64) {
                float t = dp / (dp - dq);
                out[k++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
            }
        }
        n = k;
        std::copy(out, out + k, in);
    }
    std::copy(in, in + n, subject);
    return n;
}

/// A point near the middle of the patch where two flat faces meet; false when they meet at a point.
bool PatchMiddle(const btConvexShape& probe, const btTransform& probePose, const btConvexShape& target,
                 const btTransform& targetPose, const btVector3& normal, const btVector3& contact, btVector3& middle) {
    btVector3 a[32], b[32];
    int na = SupportFeature(probe, probePose, -normal, a, 32);
    int nb = SupportFeature(target, targetPose, normal, b, 32);
    if (na < 2 || nb < 2 || (na < 3 && nb < 3)) return false;
    btVector3 u, v;
    btPlaneSpace1(normal, u, v);
    P2 pa[32], pb[32];
    for (int i = 0; i < na; ++i)
        pa[i] = {float((a[i] - contact).dot(u)), float((a[i] - contact).dot(v))};
    for (int i = 0; i < nb; ++i)
        pb[i] = {float((b[i] - contact).dot(u)), float((b[i] - contact).dot(v))};
    if (na >= 3) na = Hull2(pa, na);
    if (nb >= 3) nb = Hull2(pb, nb);
    P2* subject = na <= nb ? pa : pb;
    int ns = na <= nb ? na : nb;
    const P2* clip = na <= nb ? pb : pa;
    int nc = na <= nb ? nb : na;
    if (nc < 3) return false;
    ns = Clip(subject, ns, clip, nc);
    if (ns == 0) return false;
    float x = 0, y = 0;
    for (int i = 0; i < ns; ++i) {
        x += subject[i].x;
        y += subject[i].y;
    }
    middle = contact + u * (x / ns) + v * (y / ns);
    return true;
}

/// The core of a sphere (a point) or capsule (a segment), in world space.
bool RoundCore(const btConvexShape& shape, const btTransform& pose, btVector3& a, btVector3& b, float& radius) {
    int type = shape.getShapeType();
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        a = b = pose.getOrigin();
        radius = float(static_cast<const btSphereShape&>(shape).getRadius());
        return true;
    }
    if (type != CAPSULE_SHAPE_PROXYTYPE) return false;
    auto& capsule = static_cast<const btCapsuleShape&>(shape);
    btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    a = pose.getOrigin() - axis;
    b = pose.getOrigin() + axis;
    radius = float(capsule.getRadius());
    return true;
}

/// Closest points of two segments p1q1 and p2q2.
void SegmentClosest(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2, btVector3& c1,
                    btVector3& c2) {
    btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    double a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    double s = 0, t = 0;
    const double tiny = 1e-14;
    if (a <= tiny && e <= tiny) {
    } else if (a <= tiny) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        double c = d1.dot(r);
        if (e <= tiny) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            double b = d1.dot(d2), denom = a * e - b * b;
            s = denom > tiny ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    c1 = p1 + d1 * btScalar(s);
    c2 = p2 + d2 * btScalar(t);
}

}  // namespace

void ToLocalBox(const btTransform& meshPose, const btVector3& lo, const btVector3& hi, btVector3& localLo,
                btVector3& localHi) {
    btTransform inv = meshPose.inverse();
    localLo = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    localHi = -localLo;
    for (int i = 0; i < 8; ++i) {
        btVector3 corner(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
        btVector3 p = inv * corner;
        localLo.setMin(p);
        localHi.setMax(p);
    }
}

namespace {
constexpr float kLargeBox = 20;  ///< Half extent beyond which a box is cut down to the part a query can reach, m.

}  // namespace

/// Against a very large box the distance solver loses whole decimetres in single precision; only the part of the
/// box within reach of the query matters, and a box it is.
bool CutToReach(const btCollisionShape& shape, const btTransform& pose, const btVector3& lo, const btVector3& hi,
                btBoxShape& cut, btTransform& cutPose, bool& outOfReach) {
    outOfReach = false;
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    if (h.x() < kLargeBox && h.y() < kLargeBox && h.z() < kLargeBox) return false;
    btVector3 localLo, localHi;
    ToLocalBox(pose, lo, hi, localLo, localHi);
    btVector3 pad(1, 1, 1);
    btVector3 a = (localLo - pad), b = (localHi + pad);
    a.setMax(-h);
    b.setMin(h);
    if (a.x() > b.x() || a.y() > b.y() || a.z() > b.z()) {
        outOfReach = true;
        return true;
    }
    cut.setMargin(0);  // First: setting the margin moves the faces by the old one.
    cut.setImplicitShapeDimensions((b - a) * 0.5f);
    cutPose = pose * btTransform(btQuaternion::getIdentity(), (a + b) * 0.5f);
    return true;
}

void MakeExact(btConvexShape& shape) {
    int type = shape.getShapeType();
    if (type != SPHERE_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) shape.setMargin(0);
}

namespace {

constexpr float kShortCapsule = 0.02f;  ///< Below this length the general solver stalls on a capsule's core, m.

bool IsShortCapsule(const btConvexShape& s) {
    return s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
           2 * static_cast<const btCapsuleShape&>(s).getHalfHeight() < kShortCapsule;
}

Separation MeasureGeneral(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb);

/// A short capsule as the sphere along its core that comes nearest: the distance is convex along the core.
Separation MeasureShortCapsule(const btCapsuleShape& capsule, const btTransform& pose, const btConvexShape& other,
                               const btTransform& otherPose) {
    btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    btSphereShape ball(capsule.getRadius());
    auto at = [&](float s) {
        btTransform p = pose;
        p.setOrigin(pose.getOrigin() + axis * (2 * s - 1));
        return MeasureGeneral(ball, p, other, otherPose);
    };
    float lo = 0, hi = 1;
    for (int i = 0; i < 24; ++i) {
        float m1 = lo + (hi - lo) * 0.382f, m2 = lo + (hi - lo) * 0.618f;
        Separation s1 = at(m1), s2 = at(m2);
        float d1 = s1.valid ? s1.distance : -INFINITY, d2 = s2.valid ? s2.distance : -INFINITY;
        if (d1 < d2)
            hi = m2;
        else
            lo = m1;
    }
    return at(0.5f * (lo + hi));
}

}  // namespace

Separation Measure(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    bool roundA = a.getShapeType() == SPHERE_SHAPE_PROXYTYPE || a.getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    bool roundB = b.getShapeType() == SPHERE_SHAPE_PROXYTYPE || b.getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    if (!(roundA && roundB)) {
        if (IsShortCapsule(a)) return MeasureShortCapsule(static_cast<const btCapsuleShape&>(a), ta, b, tb);
        if (IsShortCapsule(b)) {
            Separation s = MeasureShortCapsule(static_cast<const btCapsuleShape&>(b), tb, a, ta);
            std::swap(s.onA, s.onB);
            s.normal = -s.normal;
            return s;
        }
    }
    return MeasureGeneral(a, ta, b, tb);
}

namespace {

Separation MeasureGeneral(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                          const btTransform& tb) {
    // The classic pair detector stops at a relative error near 1e-6; the newer solver at 1e-4, which for
    // rounded shapes a metre across is a tenth of a millimetre.
    Separation s;
    btVector3 a1, a2, b1, b2;
    float ra, rb;
    if (RoundCore(a, ta, a1, a2, ra) && RoundCore(b, tb, b1, b2, rb)) {
        // Two rounded segments have a closed form; the general solver loses millimetres on short ones.
        btVector3 ca, cb;
        SegmentClosest(a1, a2, b1, b2, ca, cb);
        btVector3 between = ca - cb;
        float length = float(between.length());
        if (length < 1e-7f) return s;
        s.valid = true;
        s.normal = between / length;
        s.distance = length - ra - rb;
        s.onA = ca - s.normal * ra;
        s.onB = cb + s.normal * rb;
        return s;
    }
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector detector(&a, &b, &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    if (!result.m_hasResult) return s;
    if (result.m_distance >= 0 && result.m_distance < 1e-5f) {
        // Without a penetration solver the classic detector reads shapes that sit deep one inside the other
        // (a box walked into the middle of a trigger, say) as just touching; a penetration depth settles it.
        btGjkEpaSolver2::sResults check;
        btVector3 guess = tb.getOrigin() - ta.getOrigin();
        if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
        if (btGjkEpaSolver2::Penetration(&a, ta, &b, tb, guess, check, true) && -check.distance > 1e-3f) return s;
    }
    s.valid = true;
    s.distance = float(result.m_distance);
    s.normal = result.m_normalOnBInWorld;
    s.onB = result.m_pointInWorld;
    s.onA = s.onB + s.normal * s.distance;
    return s;
}

}  // namespace

bool Penetrate(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
               float& depth, btVector3& outOfB) {
    Separation s = Measure(a, ta, b, tb);
    if (s.valid) {
        if (s.distance >= 0) return false;
        depth = -s.distance;
        outOfB = s.normal;
        return true;
    }
    btGjkEpaSolver2::sResults r;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.length2() < 1e-12f) guess = btVector3(1, 0, 0);
    if (!btGjkEpaSolver2::Penetration(&a, ta, &b, tb, guess, r, true)) return false;
    depth = -float(r.distance);
    btVector3 push = r.witnesses[1] - r.witnesses[0];
    outOfB = push.length2() > 1e-12f ? push.normalized() : r.normal;
    return depth > 0;
}

namespace {

constexpr float kPlainly = 1e-3f;  ///< Apart or inside by this much, a sphere settles a short capsule's overlap, m.

/// A short capsule is measured as the nearest of the spheres along its core, at the cost of dozens of measures.
/// One sphere holds every one of them, and one is held by each: when the first is plainly apart from the other shape
/// or the second plainly inside it, so is the nearest. Neither: -1.
int ShortCapsuleSettled(const btConvexShape& a, const btTransform& ta, const btConvexShape& other,
                        const btTransform& otherPose) {
    if (!IsShortCapsule(a)) return -1;
    int type = other.getShapeType();
    if (type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE) return -1;  // Measured in closed form.
    auto& capsule = static_cast<const btCapsuleShape&>(a);
    float r = float(capsule.getRadius()), h = float(capsule.getHalfHeight());
    btSphereShape outer(r + h);
    Separation apart = MeasureGeneral(outer, ta, other, otherPose);
    if (apart.valid && apart.distance > kPlainly) return 0;
    if (r - h <= kPlainly) return -1;
    btSphereShape inner(r - h);
    Separation inside = MeasureGeneral(inner, ta, other, otherPose);
    if (!inside.valid || inside.distance < -kPlainly) return 1;
    return -1;
}

}  // namespace

bool Overlaps(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    int settled = ShortCapsuleSettled(a, ta, b, tb);
    if (settled < 0) settled = ShortCapsuleSettled(b, tb, a, ta);
    if (settled >= 0) return settled == 1;
    Separation s = Measure(a, ta, b, tb);
    return !s.valid || s.distance < 0;
}

SweepOutcome Sweep(const btConvexShape& probe, const btTransform& from, const btVector3& direction, float maxDistance,
                   const btConvexShape& target, const btTransform& targetPose, SweepHit& hit) {
    Separation s = Measure(probe, from, target, targetPose);
    if (!s.valid || s.distance < -kInside) return SweepOutcome::StartsInside;
    float t = 0;
    if (s.distance <= kTouch) {
        // On the surface: a hit only when going in, told by stepping back along the direction.
        Separation back = Measure(probe, Shifted(from, -direction * kStartBack), target, targetPose);
        if (!back.valid || back.distance - s.distance < 2e-4f) return SweepOutcome::Miss;
        hit.distance = 0;
        hit.point = s.onB;
        hit.normal = back.normal;
        return SweepOutcome::Hit;
    }
    float lastClosing = 0;
    for (int i = 0; i < kMaxIterations; ++i) {
        float closing = -float(direction.dot(s.normal));
        // Flat faces a hair apart can come back with a normal across the path: after a step that was closing
        // head-on, that is the arrival, not a way past.
        if (t > 0 && s.distance <= kArrival && lastClosing > 0.5f && closing < 0.05f) break;
        if (closing <= 1e-7f) return SweepOutcome::Miss;
        lastClosing = closing;
        // The distance along a straight path is convex, so a Newton step never passes the first touch; a
        // rounding error that does is caught below.
        float next = t + s.distance / closing;
        if (next > maxDistance) return SweepOutcome::Miss;
        Separation at = Measure(probe, Shifted(from, direction * next), target, targetPose);
        if (!at.valid || at.distance < -kTouch) {
            // Flat faces meeting exactly read as touching cores; a hair short of the step is the touch.
            float shy = next - 2 * kTouch / closing;
            Separation before = Measure(probe, Shifted(from, direction * shy), target, targetPose);
            if (before.valid && before.distance >= 0 && before.distance <= 4 * kTouch) {
                t = shy;
                s = before;
                break;
            }
            float good = t, bad = next;
            for (int k = 0; k < 40 && bad - good > 2e-6f; ++k) {
                float mid = 0.5f * (good + bad);
                Separation m = Measure(probe, Shifted(from, direction * mid), target, targetPose);
                if (m.valid && m.distance >= 0) {
                    good = mid;
                    s = m;
                } else {
                    bad = mid;
                }
            }
            t = good;
            break;
        }
        t = next;
        s = at;
        if (s.distance <= kTouch) {
            float closingNow = -float(direction.dot(s.normal));
            if (closingNow > 1e-3f) t = std::min(maxDistance, t + std::max(0.0f, s.distance) / closingNow);
            break;
        }
    }
    btTransform at = Shifted(from, direction * t);
    btVector3 normal = s.normal;
    if (float(probe.getMargin() + target.getMargin()) < kRoundNormal) {
        float closing = std::max(0.05f, -float(direction.dot(s.normal)));
        Separation back = Measure(probe, Shifted(from, direction * (t - kNormalBack / closing)), target, targetPose);
        if (back.valid && back.distance > 0) normal = back.normal;
    }
    hit.distance = t;
    hit.normal = normal;
    hit.point = s.onB;
    btVector3 middle;
    if (IsPolytope(probe) && IsPolytope(target) && PatchMiddle(probe, at, target, targetPose, normal, s.onB, middle))
        hit.point = middle;
    return SweepOutcome::Hit;
}

}  // namespace eng
