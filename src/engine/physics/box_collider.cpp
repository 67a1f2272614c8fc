/*
 * Gives the physics an axis-aligned box in the collider's own space, as half extents for the shape
 * and as a clamp between opposite corners for nearest points.
 */
#include "engine/physics/box_collider.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace eng {
namespace {
ComponentRegistration<BoxCollider> registration("BoxCollider");
}

void BoxCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("size", size, {.unit = "m", .min = 0});
}

ShapeDesc BoxCollider::Shape() const {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Box;
    d.center = center;
    d.halfExtents = size * 0.5f;
    return d;
}

Vec3 BoxCollider::LocalClosestPoint(Vec3 local) const {
    Vec3 h = size * 0.5f;
    return center + glm::clamp(local - center, -h, h);
}

}  // namespace eng
