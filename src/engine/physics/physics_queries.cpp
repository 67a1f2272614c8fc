// Casts and overlaps. Candidates come from the broad phase; each collider is then measured on its own, so that
// a start inside one collider hides that collider alone, and every collider answers once.

#include <algorithm>
#include <cmath>

#include "engine/physics/narrowphase.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace eng {
namespace {

// Cast multiplies its reach by the direction, and an infinite reach times a zero component would
// give NaN bounds, so the reach is kept finite.
constexpr float kFarthest = 1e6f;    ///< What an infinite cast is cut to, m.
constexpr float kOnSurface = 1e-5f;  ///< A ray start this close to a surface is on it, m.

// Only gathers. The tree walk ends before any collider is measured, so the reach is not shortened
// along the way and the list comes in the tree's order, not by distance. `out` must be set before
// the walk.
struct RayCollector : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct BoxCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// The false it returns becomes a count of 0 in the queries that return int. Callers that have an
// output reset it first, so a refused query leaves no old result behind.
bool Refuse(const char* query, const char* what) {
    log::Error("[Physics] {}: refused a non-finite {}", query, what);
    return false;
}

// Closed forms for a ray against the three round and square primitives. Each answers Miss, Hit or StartsInside
// with the same rules as the general sweep.

SweepOutcome RayBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& dir,
                    float maxDistance, SweepHit& hit) {
    // The library keeps a box's extents without its margin; the real faces lie at the sum of the
    // two.
    btVector3 h = box.getHalfExtentsWithMargin();
    btTransform inv = pose.inverse();
    btVector3 o = inv * from;
    // The pose is a rotation and a shift, so the unit direction stays unit length here and every t
    // below is a distance in metres.
    btVector3 d = inv.getBasis() * dir;
    // The ray is inside the box where it is between all three pairs of faces at once: from the
    // latest entry to the earliest exit. With half extents of 1, a ray from x = -3 along +x, with
    // y and z at 0, enters at 2 and leaves at 4, so it hits at 2 with normal -x.
    float enter = -INFINITY, exit = INFINITY;
    int axis = -1;
    float tolerance = kOnSurface * std::max(1.0f, float(h.length()));
    for (int i = 0; i < 3; ++i) {
        // Along this axis the ray never crosses a face. The test also keeps the division below
        // away from zero.
        if (std::fabs(d[i]) < 1e-12f) {
            // A ray lying in a face's plane counts as over the face: a ray down the seam between two boxes that
            // share a face must land on one of them, not fall through between.
            if (std::fabs(o[i]) > h[i] + tolerance) return SweepOutcome::Miss;
            continue;
        }
        float t1 = (-h[i] - o[i]) / d[i], t2 = (h[i] - o[i]) / d[i];
        // A ray going the negative way meets the far face first.
        if (t1 > t2) std::swap(t1, t2);
        // Strictly greater, so a ray through an edge keeps the first of the tied axes and gets the
        // normal of one face, not a blend.
        if (t1 > enter) {
            enter = t1;
            axis = i;
        }
        exit = std::min(exit, t2);
    }
    // No axis was crossed, or the three spans share no stretch, or the whole box lies behind the
    // start.
    if (axis < 0 || enter > exit || exit < 0) return SweepOutcome::Miss;
    // The entry lies behind the start. From the centre of a box with half extents of 1 along x,
    // enter is -1 and exit is 1: inside. If the exit is no farther than the tolerance, the ray
    // starts on the far face and is leaving, which is no hit.
    if (enter < -tolerance) return exit > tolerance ? SweepOutcome::StartsInside : SweepOutcome::Miss;
    if (exit <= tolerance) return SweepOutcome::Miss;  // Leaving through an edge or corner it starts on.
    // An entry up to one tolerance behind the start counts as touching, and becomes a hit at
    // distance 0.
    float t = std::max(0.0f, enter);
    if (t > maxDistance) return SweepOutcome::Miss;
    btVector3 n(0, 0, 0);
    // The normal points back against the ray, out of the face it came in by.
    n[axis] = d[axis] > 0 ? -1 : 1;
    hit.distance = t;
    hit.point = from + dir * t;
    hit.normal = pose.getBasis() * n;
    return SweepOutcome::Hit;
}

/// A ray against a sphere about `c`; `t` out.
SweepOutcome RaySphere(const btVector3& c, float r, const btVector3& from, const btVector3& dir, float maxDistance,
                       SweepHit& hit) {
    // b is the start's offset from the centre measured along the ray: negative while the ray heads
    // towards the centre.
    btVector3 m = from - c;
    float b = float(m.dot(dir));
    float dist = float(m.length());
    float tolerance = kOnSurface * std::max(1.0f, r);
    if (dist < r - tolerance) return SweepOutcome::StartsInside;
    float t;
    // A start on the surface hits at once when it heads inwards. Heading outwards or along the
    // surface is a miss, so a ray sent off a sphere does not hit the sphere it left.
    if (dist <= r + tolerance) {
        if (b >= 0) return SweepOutcome::Miss;
        t = 0;
    } else {
        // Solves t² + 2bt + (dist² - r²) = 0 for the nearer root. With the centre 5 m ahead and r
        // = 1, b is -5, disc is 25 - 24 = 1 and t is 4. A negative disc means the ray passes by; a
        // positive b means the sphere is behind.
        float disc = b * b - (dist * dist - r * r);
        if (disc < 0 || b > 0) return SweepOutcome::Miss;
        t = -b - std::sqrt(disc);
    }
    if (t > maxDistance) return SweepOutcome::Miss;
    hit.distance = t;
    hit.point = from + dir * t;
    hit.normal = (hit.point - c) / r;
    return SweepOutcome::Hit;
}

// Treats the capsule as a cylinder side and two end spheres and takes the nearest hit. The start
// is judged first, by its distance to the axis segment, so past that point it is known to lie
// outside all three parts.
SweepOutcome RayCapsule(const btCapsuleShape& capsule, const btTransform& pose, const btVector3& from,
                        const btVector3& dir, float maxDistance, SweepHit& hit) {
    float r = float(capsule.getRadius());
    // Half the distance between the centres of the two caps; the caps themselves are not counted
    // in it.
    float half = float(capsule.getHalfHeight());
    btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis());
    btVector3 a = pose.getOrigin() - axis * half, b = pose.getOrigin() + axis * half;
    btVector3 ab = b - a;
    float len2 = float(ab.length2());
    auto closestOnAxis = [&](const btVector3& p) {
        // The clamp keeps the point between the ends. With no length between them the capsule is a
        // sphere about `a`, and the division is skipped.
        float s = len2 > 0 ? std::clamp(float((p - a).dot(ab)) / len2, 0.0f, 1.0f) : 0.0f;
        return a + ab * s;
    };
    float tolerance = kOnSurface * std::max(1.0f, r);
    btVector3 near = closestOnAxis(from);
    float dist = float((from - near).length());
    if (dist < r - tolerance) return SweepOutcome::StartsInside;
    if (dist <= r + tolerance) {
        // The lower bound keeps the division finite when the start lies on the axis itself, which
        // can get here only with a radius near zero.
        btVector3 n = (from - near) / std::max(dist, 1e-9f);
        if (dir.dot(n) >= 0) return SweepOutcome::Miss;
        hit.distance = 0;
        hit.point = from;
        hit.normal = n;
        return SweepOutcome::Hit;
    }
    float best = INFINITY;
    // The side: distance to the infinite axis equals r, between the ends.
    btVector3 u = len2 > 0 ? ab / std::sqrt(len2) : btVector3(0, 1, 0);
    btVector3 m = from - a;
    // Taking out the parts along the axis leaves a ray against a circle in the plane across it.
    btVector3 dp = dir - u * dir.dot(u), mp = m - u * m.dot(u);
    float qa = float(dp.dot(dp)), qb = float(mp.dot(dp)), qc = float(mp.dot(mp)) - r * r;
    // A ray nearly parallel to the axis cannot cross the side in a usable way; only the caps can
    // stop it.
    if (qa > 1e-12f) {
        // qb is half the usual linear term, so the factors 4 and 2 drop out. For r = 0.5 and a ray
        // from 3 m away straight at the axis, qa = 1, qb = -3, qc = 8.75, disc = 0.25 and t = 2.5.
        float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            float t = (-qb - std::sqrt(disc)) / qa;
            // Height of the crossing above `a`. Outside 0..length it is on the infinite cylinder
            // but not on the capsule, and a cap has to answer instead.
            float s = float((m + dir * t).dot(u));
            if (t >= 0 && s >= 0 && s * s <= len2) best = t;
        }
    }
    // Whole spheres will do for the caps: their inner halves lie within the capsule, so a ray from
    // outside crosses the true surface no later than it reaches them.
    for (const btVector3& end : {a, b}) {
        SweepHit capHit;
        if (RaySphere(end, r, from, dir, maxDistance, capHit) == SweepOutcome::Hit)
            best = std::min(best, capHit.distance);
    }
    // Infinity, left when no part was hit, fails this comparison, and so would NaN.
    if (!(best <= maxDistance)) return SweepOutcome::Miss;
    hit.distance = best;
    hit.point = from + dir * best;
    btVector3 n = hit.point - closestOnAxis(hit.point);
    // When the hit lies on the axis itself there is no outward direction to take, so the normal
    // faces the ray.
    hit.normal = n.length2() > 0 ? n.normalized() : -dir;
    return SweepOutcome::Hit;
}

// `handled` tells a true Miss from a shape with no closed form here. Cast goes on to the general
// sweep only when it is false.
SweepOutcome RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                          const btVector3& dir, float maxDistance, SweepHit& hit, bool& handled) {
    handled = true;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            return RayBox(static_cast<const btBoxShape&>(shape), pose, from, dir, maxDistance, hit);
        case SPHERE_SHAPE_PROXYTYPE:
            return RaySphere(pose.getOrigin(), float(static_cast<const btSphereShape&>(shape).getRadius()), from, dir,
                             maxDistance, hit);
        case CAPSULE_SHAPE_PROXYTYPE:
            return RayCapsule(static_cast<const btCapsuleShape&>(shape), pose, from, dir, maxDistance, hit);
        default:
            handled = false;
            return SweepOutcome::Miss;
    }
}

/// Sweeps a probe against each triangle of a mesh near its path; triangles it starts on or in are passed over.
struct MeshSweep : btTriangleCallback {
    // All of these up to meshPose must be set before the walk. The triangles arrive in the mesh's
    // own space and meshPose places them, while `from` and `dir` are in world space.
    const btConvexShape* probe;
    btTransform from;
    btVector3 dir;
    float maxDistance;
    btTransform meshPose;
    bool found = false;
    SweepHit best;
    void processTriangle(btVector3* v, int, int) override {
        btTriangleShape triangle(v[0], v[1], v[2]);
        MakeExact(triangle);
        SweepHit h;
        if (Sweep(*probe, from, dir, maxDistance, triangle, meshPose, h) != SweepOutcome::Hit) return;
        // Triangles come in no order of distance, so every one is compared; among equals the first
        // found stays.
        if (!found || h.distance < best.distance) {
            best = h;
            found = true;
        }
    }
};

// Asks for any triangle that meets the probe. A mesh is only its surface here: a probe wholly
// within a closed mesh, clear of its triangles, is not found.
struct MeshOverlap : btTriangleCallback {
    const btConvexShape* probe;
    btTransform pose;
    btTransform meshPose;
    bool found = false;
    void processTriangle(btVector3* v, int, int) override {
        // The callback cannot stop the walk, so the remaining triangles are passed over cheaply.
        if (found) return;
        btTriangleShape triangle(v[0], v[1], v[2]);
        MakeExact(triangle);
        found = Overlaps(*probe, pose, triangle, meshPose);
    }
};

}  // namespace

// Null when the hit is empty, as after a query that found nothing.
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

RigidBody* RaycastHit::rigidBody() const {
    return collider ? collider->attachedRigidBody() : nullptr;
}

// The mask has one bit per layer: with mask 8, (8 >> 3) & 1 lets layer 3 through and stops the
// others. Triggers must pass the layer test as well as being asked for.
bool Physics::AcceptsFilter(const ColliderSlot& s, const Filter& filter) const {
    if (&s == filter.ignore) return false;
    if (!((filter.mask >> s.layer()) & 1u)) return false;
    return filter.triggers || !s.trigger();
}

// Common path of the casts. `first` receives the nearest hit and `all` every hit in order; either
// may be null. With `reportStartInside`, colliders the probe starts in are reported too, otherwise
// they are left out.
int Physics::Cast(const Probe& probe, Vec3 direction, float maxDistance, const Filter& filter, RaycastHit* first,
                  std::vector<RaycastHit>* all, bool reportStartInside) {
    // Reset before the early return, so that a cast with no direction or no distance still leaves
    // an empty result.
    if (first) *first = RaycastHit{};
    if (all) all->clear();
    float length = Length(direction);
    // Written as a negation so that a NaN distance is turned away along with zero and negative
    // ones.
    if (length <= kEpsilon || !(maxDistance > 0)) return 0;
    PhysicsWorld& w = *impl_;
    LibraryClock clock(w);
    // Has to come before the broad phase is asked, or candidates would be chosen from outdated
    // bounds.
    w.Sync();
    btVector3 dir = ToBt(direction / length);
    float reach = std::min(maxDistance, kFarthest);
    btVector3 lo, hi;
    probe.shape->getAabb(probe.pose, lo, hi);
    btVector3 origin = probe.pose.getOrigin();
    btVector3 to = origin + dir * reach;
    RayCollector collect;
    // The list belongs to the world and is shared with Overlap, to save allocating on each query.
    // No other query may run while it is being walked below.
    collect.out = &w.candidates;
    w.candidates.clear();
    // The tree's ray test reads these fields and does not fill them itself. A large finite number
    // stands for the inverse of zero, since infinity times zero would be NaN.
    for (int i = 0; i < 3; ++i) {
        collect.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        collect.m_signs[i] = collect.m_rayDirectionInverse[i] < 0;
    }
    collect.m_lambda_max = reach;
    // The last two arguments are the probe's bounds about its origin. Each leaf is widened by
    // them, so a thin ray finds all that the whole probe could touch: for a sphere of radius 0.5
    // they are -0.5 and 0.5 on each axis.
    w.broadphase.rayTest(origin, to, collect, lo - origin, hi - origin);

    // A box round the whole path, from the bounds at the start and at the end. A sphere of radius
    // 0.5 cast 10 m along +x from the origin spans x from -0.5 to 10.5. It limits how much of a
    // large shape or mesh is measured.
    btVector3 sweptLo = lo, sweptHi = hi;
    sweptLo.setMin(lo + dir * reach);
    sweptHi.setMax(hi + dir * reach);
    int count = 0;
    auto consider = [&](ColliderSlot& s) {
        if (!AcceptsFilter(s, filter)) return;
        btTransform pose = s.WorldPose();
        SweepHit h;
        SweepOutcome outcome = SweepOutcome::Miss;
        bool handled = false;
        // A first-hit cast needs nothing beyond the nearest hit so far.
        float limit = first && first->collider ? std::min(reach, first->distance + 1e-4f) : reach;
        if (probe.isRay) outcome = RayPrimitive(*s.shape, pose, origin, dir, limit, h, handled);
        btBoxShape cut(btVector3(1, 1, 1));
        btTransform cutPose;
        bool outOfReach = false;
        // When this answers true the cut box is measured in place of the collider's shape, unless
        // the shape is out of reach, which leaves the outcome a Miss.
        if (!handled && CutToReach(*s.shape, pose, sweptLo, sweptHi, cut, cutPose, outOfReach)) {
            if (!outOfReach) outcome = Sweep(*probe.shape, probe.pose, dir, limit, cut, cutPose, h);
        } else if (!handled) {
            if (s.shape->isConvex()) {
                outcome =
                    Sweep(*probe.shape, probe.pose, dir, limit, *static_cast<btConvexShape*>(s.shape.get()), pose, h);
            } else if (s.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
                MeshSweep mesh;
                mesh.probe = probe.shape;
                mesh.from = probe.pose;
                mesh.dir = dir;
                mesh.maxDistance = limit;
                mesh.meshPose = pose;
                // The mesh looks up its triangles in its own space, so the swept box is carried
                // over there first.
                btVector3 localLo, localHi;
                ToLocalBox(pose, sweptLo, sweptHi, localLo, localHi);
                static_cast<btConcaveShape*>(s.shape.get())->processAllTriangles(&mesh, localLo, localHi);
                if (mesh.found) {
                    h = mesh.best;
                    outcome = SweepOutcome::Hit;
                }
            }
        }
        RaycastHit result;
        // There is no surface point to give for such a start: the normal is set against the cast,
        // and point and distance keep their defaults.
        if (outcome == SweepOutcome::StartsInside && reportStartInside) {
            result.normal = -ToVec(dir);
            result.collider = s.collider;
        } else if (outcome == SweepOutcome::Hit) {
            result.point = ToVec(h.point);
            result.normal = Normalized(ToVec(h.normal));
            result.distance = h.distance;
            result.collider = s.collider;
        } else {
            return;
        }
        // In a first-hit cast this depends on the order of the candidates, because farther ones
        // are cut off by the shrinking limit. The callers only ask whether it is above zero.
        ++count;
        if (first) {
            // Equal distances go to the collider created first, so two boxes meeting at a seam
            // give the same answer whatever order the tree lists them in. The slack in the limit
            // above lets such ties get this far.
            bool better = !first->collider || result.distance < first->distance ||
                          (result.distance == first->distance && s.order < SlotOf(*first->collider)->order);
            if (better) *first = result;
        }
        if (all) all->push_back(result);
    };
    // The user index says what the user pointer is: a collider's own slot, or a body whose
    // colliders share one object. In a body each collider is filtered and measured separately, so
    // one hit can name the exact collider.
    for (const btCollisionObject* object : w.candidates) {
        if (object->getUserIndex() == int(SlotKind::Collider)) {
            consider(*static_cast<ColliderSlot*>(object->getUserPointer()));
        } else {
            for (ColliderSlot* s : static_cast<BodySlot*>(object->getUserPointer())->colliders)
                consider(*s);
        }
    }
    if (all) {
        // Instance ids settle equal distances, which makes the order repeatable.
        std::sort(all->begin(), all->end(), [](const RaycastHit& x, const RaycastHit& y) {
            if (x.distance != y.distance) return x.distance < y.distance;
            return x.collider->InstanceId() < y.collider->InstanceId();
        });
        count = int(all->size());
    }
    return count;
}

// lo..hi must bound the probe at probePose, as they decide which part of a large shape or mesh is
// looked at. A shape that is not cut, not convex and not a triangle mesh counts as not overlapped.
bool OverlapsCollider(const btConvexShape& probe, const btTransform& probePose, const btVector3& lo,
                      const btVector3& hi, const ColliderSlot& s) {
    btTransform pose = s.WorldPose();
    btBoxShape cut(btVector3(1, 1, 1));
    btTransform cutPose;
    bool outOfReach = false;
    if (CutToReach(*s.shape, pose, lo, hi, cut, cutPose, outOfReach))
        return !outOfReach && Overlaps(probe, probePose, cut, cutPose);
    if (s.shape->isConvex()) return Overlaps(probe, probePose, *static_cast<btConvexShape*>(s.shape.get()), pose);
    if (s.shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    MeshOverlap mesh;
    mesh.probe = &probe;
    mesh.pose = probePose;
    mesh.meshPose = pose;
    btVector3 localLo, localHi;
    ToLocalBox(pose, lo, hi, localLo, localHi);
    static_cast<btConcaveShape*>(s.shape.get())->processAllTriangles(&mesh, localLo, localHi);
    return mesh.found;
}

// Common path of the Overlap and Check queries. `out` may be null when only the count matters; no
// candidate is skipped on that account.
int Physics::Overlap(const Probe& probe, const Filter& filter, std::vector<Collider*>* out) {
    if (out) out->clear();
    PhysicsWorld& w = *impl_;
    LibraryClock clock(w);
    w.Sync();
    btVector3 lo, hi;
    probe.shape->getAabb(probe.pose, lo, hi);
    BoxCollector collect;
    collect.out = &w.candidates;
    collect.out->clear();
    // Finds objects whose bounds meet the probe's, which is more than really overlap;
    // OverlapsCollider settles each one.
    w.broadphase.aabbTest(lo, hi, collect);
    int count = 0;
    auto consider = [&](ColliderSlot& s) {
        if (!AcceptsFilter(s, filter)) return;
        if (!OverlapsCollider(*probe.shape, probe.pose, lo, hi, s)) return;
        ++count;
        if (out) out->push_back(s.collider);
    };
    for (const btCollisionObject* object : *collect.out) {
        if (object->getUserIndex() == int(SlotKind::Collider)) {
            consider(*static_cast<ColliderSlot*>(object->getUserPointer()));
        } else {
            for (ColliderSlot* s : static_cast<BodySlot*>(object->getUserPointer())->colliders)
                consider(*s);
        }
    }
    // The tree's order changes as things move, so the list is put in order of instance id.
    if (out)
        std::sort(out->begin(), out->end(), [](Collider* x, Collider* y) { return x->InstanceId() < y->InstanceId(); });
    return count;
}

// The public casts

namespace {

// A query's own choice wins; the world-wide setting counts only under UseGlobal.
bool Triggers(QueryTriggers t, bool global) {
    return t == QueryTriggers::Collide || (t == QueryTriggers::UseGlobal && global);
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t mask,
                      QueryTriggers triggers) {
    hit = RaycastHit{};
    if (!IsFinite(origin)) return Refuse("Raycast", "origin");
    if (!IsFinite(direction)) return Refuse("Raycast", "direction");
    // A sphere of no radius is a point. It gives Cast its bounds and serves the general sweep
    // where a shape has no closed form.
    btSphereShape point(0);
    // The probe keeps only a pointer to the shape, so the shape must stay alive until Cast
    // returns.
    Probe probe{&point, ToBt(origin, Identity()), true};
    return Cast(probe, direction, maxDistance, {mask, Triggers(triggers, queriesHitTriggers)}, &hit, nullptr, false) >
           0;
}

bool Physics::Linecast(Vec3 from, Vec3 to, RaycastHit& hit, uint32_t mask, QueryTriggers triggers) {
    hit = RaycastHit{};
    if (!IsFinite(from) || !IsFinite(to)) return Refuse("Linecast", "end");
    // The direction need not be unit length, as Cast normalises it; the length goes in as the
    // distance, so nothing past `to` is hit. Two equal ends give no direction and so no hit.
    return Raycast(from, to - from, hit, Length(to - from), mask, triggers);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t mask,
                         QueryTriggers triggers) {
    hit = RaycastHit{};
    if (!IsFinite(origin)) return Refuse("SphereCast", "origin");
    if (!IsFinite(direction)) return Refuse("SphereCast", "direction");
    if (!std::isfinite(radius) || radius < 0) return Refuse("SphereCast", "radius");
    btSphereShape sphere(radius);
    // With no radius the cast is a ray and takes the closed forms.
    Probe probe{&sphere, ToBt(origin, Identity()), radius == 0};
    return Cast(probe, direction, maxDistance, {mask, Triggers(triggers, queriesHitTriggers)}, &hit, nullptr, false) >
           0;
}

bool Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation,
                      float maxDistance, uint32_t mask, QueryTriggers triggers) {
    hit = RaycastHit{};
    if (!IsFinite(center) || !IsFinite(halfExtents)) return Refuse("BoxCast", "box");
    if (!IsFinite(direction)) return Refuse("BoxCast", "direction");
    if (!IsFinite(orientation)) return Refuse("BoxCast", "orientation");
    // Negative half extents count by their size.
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    MakeExact(box);
    // The rotation is normalised because a quaternion of another length would not make a pure
    // rotation.
    Probe probe{&box, ToBt(center, Normalized(orientation)), false};
    return Cast(probe, direction, maxDistance, {mask, Triggers(triggers, queriesHitTriggers)}, &hit, nullptr, false) >
           0;
}

namespace {

/// A capsule between two points, posed so that its axis runs along local y.
btTransform CapsulePose(Vec3 p1, Vec3 p2) {
    Vec3 axis = p2 - p1;
    // Two points that coincide give no direction to turn towards. The capsule is then a sphere,
    // and any rotation serves.
    Quat rotation = Length(axis) > kEpsilon ? FromToRotation(kUp, axis) : Identity();
    return ToBt((p1 + p2) * 0.5f, rotation);
}

}  // namespace

bool Physics::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                          uint32_t mask, QueryTriggers triggers) {
    hit = RaycastHit{};
    if (!IsFinite(point1) || !IsFinite(point2)) return Refuse("CapsuleCast", "end");
    if (!IsFinite(direction)) return Refuse("CapsuleCast", "direction");
    if (!std::isfinite(radius) || radius < 0) return Refuse("CapsuleCast", "radius");
    // The library's height is the distance between the cap centres: ends 2 m apart with radius 0.5
    // make a capsule 3 m long overall.
    btCapsuleShape capsule(radius, Length(point2 - point1));
    Probe probe{&capsule, CapsulePose(point1, point2), false};
    return Cast(probe, direction, maxDistance, {mask, Triggers(triggers, queriesHitTriggers)}, &hit, nullptr, false) >
           0;
}

int Physics::RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance, uint32_t mask,
                        QueryTriggers triggers) {
    hits.clear();
    // `hits` is already empty here, so a refusal gives 0 and an empty list together.
    if (!IsFinite(origin)) return Refuse("RaycastAll", "origin");
    if (!IsFinite(direction)) return Refuse("RaycastAll", "direction");
    btSphereShape point(0);
    Probe probe{&point, ToBt(origin, Identity()), true};
    return Cast(probe, direction, maxDistance, {mask, Triggers(triggers, queriesHitTriggers)}, nullptr, &hits, false);
}

int Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance,
                           uint32_t mask, QueryTriggers triggers) {
    hits.clear();
    if (!IsFinite(origin)) return Refuse("SphereCastAll", "origin");
    if (!IsFinite(direction)) return Refuse("SphereCastAll", "direction");
    if (!std::isfinite(radius) || radius < 0) return Refuse("SphereCastAll", "radius");
    btSphereShape sphere(radius);
    Probe probe{&sphere, ToBt(origin, Identity()), radius == 0};
    // The last argument asks for the colliders the sphere starts in as well. They come with a
    // normal opposite to the cast.
    return Cast(probe, direction, maxDistance, {mask, Triggers(triggers, queriesHitTriggers)}, nullptr, &hits, true);
}

int Physics::BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, std::vector<RaycastHit>& hits, Quat orientation,
                        float maxDistance, uint32_t mask, QueryTriggers triggers) {
    hits.clear();
    if (!IsFinite(center) || !IsFinite(halfExtents)) return Refuse("BoxCastAll", "box");
    if (!IsFinite(direction)) return Refuse("BoxCastAll", "direction");
    if (!IsFinite(orientation)) return Refuse("BoxCastAll", "orientation");
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    MakeExact(box);
    Probe probe{&box, ToBt(center, Normalized(orientation)), false};
    return Cast(probe, direction, maxDistance, {mask, Triggers(triggers, queriesHitTriggers)}, nullptr, &hits, false);
}

int Physics::CapsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction, std::vector<RaycastHit>& hits,
                            float maxDistance, uint32_t mask, QueryTriggers triggers) {
    hits.clear();
    if (!IsFinite(point1) || !IsFinite(point2)) return Refuse("CapsuleCastAll", "end");
    if (!IsFinite(direction)) return Refuse("CapsuleCastAll", "direction");
    if (!std::isfinite(radius) || radius < 0) return Refuse("CapsuleCastAll", "radius");
    btCapsuleShape capsule(radius, Length(point2 - point1));
    Probe probe{&capsule, CapsulePose(point1, point2), false};
    return Cast(probe, direction, maxDistance, {mask, Triggers(triggers, queriesHitTriggers)}, nullptr, &hits, false);
}

int Physics::OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& colliders, uint32_t mask,
                           QueryTriggers triggers) {
    colliders.clear();
    if (!IsFinite(center) || !std::isfinite(radius)) return Refuse("OverlapSphere", "sphere");
    // A negative radius is measured as zero here, whereas the sphere and capsule casts refuse it.
    btSphereShape sphere(std::max(0.0f, radius));
    Probe probe{&sphere, ToBt(center, Identity()), false};
    return Overlap(probe, {mask, Triggers(triggers, queriesHitTriggers)}, &colliders);
}

int Physics::OverlapBox(Vec3 center, Vec3 halfExtents, std::vector<Collider*>& colliders, Quat orientation,
                        uint32_t mask, QueryTriggers triggers) {
    colliders.clear();
    if (!IsFinite(center) || !IsFinite(halfExtents) || !IsFinite(orientation)) return Refuse("OverlapBox", "box");
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    MakeExact(box);
    Probe probe{&box, ToBt(center, Normalized(orientation)), false};
    return Overlap(probe, {mask, Triggers(triggers, queriesHitTriggers)}, &colliders);
}

int Physics::OverlapCapsule(Vec3 point1, Vec3 point2, float radius, std::vector<Collider*>& colliders, uint32_t mask,
                            QueryTriggers triggers) {
    colliders.clear();
    if (!IsFinite(point1) || !IsFinite(point2) || !std::isfinite(radius)) return Refuse("OverlapCapsule", "capsule");
    btCapsuleShape capsule(std::max(0.0f, radius), Length(point2 - point1));
    Probe probe{&capsule, CapsulePose(point1, point2), false};
    return Overlap(probe, {mask, Triggers(triggers, queriesHitTriggers)}, &colliders);
}

bool Physics::CheckSphere(Vec3 center, float radius, uint32_t mask, QueryTriggers triggers) {
    if (!IsFinite(center) || !std::isfinite(radius)) return Refuse("CheckSphere", "sphere");
    btSphereShape sphere(std::max(0.0f, radius));
    Probe probe{&sphere, ToBt(center, Identity()), false};
    // The count is made without a list, so nothing is collected or sorted.
    return Overlap(probe, {mask, Triggers(triggers, queriesHitTriggers)}, nullptr) > 0;
}

bool Physics::CheckBox(Vec3 center, Vec3 halfExtents, Quat orientation, uint32_t mask, QueryTriggers triggers) {
    if (!IsFinite(center) || !IsFinite(halfExtents) || !IsFinite(orientation)) return Refuse("CheckBox", "box");
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    MakeExact(box);
    Probe probe{&box, ToBt(center, Normalized(orientation)), false};
    return Overlap(probe, {mask, Triggers(triggers, queriesHitTriggers)}, nullptr) > 0;
}

bool Physics::CheckCapsule(Vec3 point1, Vec3 point2, float radius, uint32_t mask, QueryTriggers triggers) {
    if (!IsFinite(point1) || !IsFinite(point2) || !std::isfinite(radius)) return Refuse("CheckCapsule", "capsule");
    btCapsuleShape capsule(std::max(0.0f, radius), Length(point2 - point1));
    Probe probe{&capsule, CapsulePose(point1, point2), false};
    return Overlap(probe, {mask, Triggers(triggers, queriesHitTriggers)}, nullptr) > 0;
}

Vec3 Physics::ClosestPoint(Vec3 point, const Collider& collider) const {
    // Asks the collider directly: neither layers nor the trigger setting play a part.
    return collider.ClosestPoint(point);
}

}  // namespace eng
