/*
 * Describes a capsule along one of the three local axes and finds nearest points by way of the
 * segment between its cap centres.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {
ComponentRegistration<CapsuleCollider> registration("CapsuleCollider");
}

void CapsuleCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("radius", radius, {.unit = "m", .min = 0});
    f("height", height, {.unit = "m", .min = 0});
    f("direction", direction, {.min = 0, .max = 2});
}

ShapeDesc CapsuleCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.axis = direction;
    return d;
}

Vec3 CapsuleCollider::LocalClosestPoint(Vec3 local) const {
    Vec3 axis(direction == 0, direction == 1, direction == 2);
    // Height 2 and radius 0.5 leave 0.5 on each side of the centre; a height below twice the
    // radius leaves 0, a sphere.
    float half = std::max(0.0f, height * 0.5f - radius);
    Vec3 onAxis = center + axis * std::clamp(Dot(local - center, axis), -half, half);
    Vec3 offset = local - onAxis;
    float length = Length(offset);
    // Returning inside points first also keeps a zero length out of the division.
    return length <= radius ? local : onAxis + offset * (radius / length);
}

}  // namespace eng
