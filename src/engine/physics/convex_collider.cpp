/*
 * Describes a convex hull by its points and measures nearest points against a temporary hull built
 * for each question.
 */
#include "engine/physics/convex_collider.h"

#include "engine/data/fields.h"
#include "engine/physics/narrowphase.h"
#include "engine/physics/physics_internal.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {
ComponentRegistration<ConvexCollider> registration("ConvexCollider");
}

void ConvexCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("points", points, {.unit = "m"});
}

ShapeDesc ConvexCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Convex;
    d.center = center;
    // The description borrows this component's own list, so it must not outlive it.
    d.points = &points;
    return d;
}

Vec3 ConvexCollider::LocalClosestPoint(Vec3 local) const {
    if (points.empty()) return center;
    btConvexHullShape hull;
    for (Vec3 p : points)
        hull.addPoint(ToBt(p + center), false);
    // The points were added without updating the bounds, which are computed once here.
    hull.recalcLocalAabb();
    MakeExact(hull);
    btSphereShape point(0);
    Separation s = Measure(point, ToBt(local, Identity()), hull, btTransform::getIdentity());
    // A point inside or on the hull is its own answer, as is one whose measurement failed.
    if (!s.valid || s.distance <= 0) return local;
    return ToVec(s.onB);
}

}  // namespace eng
