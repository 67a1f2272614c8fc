/*
 * Describes a sphere to the collider base class, with its shape and closest point given in the
 * collider's local space.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {
ComponentRegistration<SphereCollider> registration("SphereCollider");
}

void SphereCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("radius", radius, {.unit = "m", .min = 0});
}

ShapeDesc SphereCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

Vec3 SphereCollider::LocalClosestPoint(Vec3 local) const {
    Vec3 offset = local - center;
    float length = Length(offset);
    // A point inside is its own closest point. Outside, the length exceeds the radius and cannot
    // be 0; with radius 0.5 an offset of length 2 shrinks by 0.25.
    return length <= radius ? local : center + offset * (radius / length);
}

}  // namespace eng
