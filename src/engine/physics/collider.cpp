/*
 * Holds what the collider kinds share: joining and leaving the physics, checking sizes, world
 * bounds and closest points. A concrete collider supplies a ShapeDesc and, where it has one, a
 * local closest point; the checks and bounds here switch on the description's kind. Bounds and
 * closest points are worked out from the settings and the transform, not from the slot that ties
 * the collider to the physics.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {

void Collider::Describe(Fields& f) {
    f("isTrigger", isTrigger);
    f("center", center, {.unit = "m"});
    f("friction", friction, {.min = 0});
    f("bounciness", bounciness, {.min = 0, .max = 1});
}

void Collider::OnEnable() {
    // Joins at the next step or query, so that settings made right after adding it count.
    if (Physics* physics = world().module<Physics>()) physics->impl().Enqueue(*this);
}

void Collider::OnDisable() {
    if (Physics* physics = world().module<Physics>()) physics->impl().RemoveCollider(*this);
}

// Leaves the physics and queues to join again; a collider that is disabled or inactive just stays
// out.
void Collider::Refresh() {
    OnDisable();
    if (IsActiveAndEnabled()) OnEnable();
}

RigidBody* Collider::attachedRigidBody() const {
    // Null while the collider has no slot yet, as well as when it is static.
    if (slot_ && slot_->body) return slot_->body->rb;
    return nullptr;
}

bool Collider::CheckShape() const {
    ShapeDesc d = Shape();
    Vec3 scale = transform().lossyScale();
    // One zero scale axis makes the product zero and fails the check, while negative, mirroring
    // scales pass.
    bool ok = IsFinite(d.center) && IsFinite(scale) && std::fabs(scale.x * scale.y * scale.z) > 0;
    switch (d.kind) {
        case ShapeDesc::Kind::Box:
            ok = ok && IsFinite(d.halfExtents) && d.halfExtents.x > 0 && d.halfExtents.y > 0 && d.halfExtents.z > 0;
            break;
        case ShapeDesc::Kind::Sphere:
            ok = ok && std::isfinite(d.radius) && d.radius > 0;
            break;
        case ShapeDesc::Kind::Capsule:
            // The height only has to be finite, since one below twice the radius still leaves a
            // sphere.
            ok = ok && std::isfinite(d.radius) && std::isfinite(d.height) && d.radius > 0 && d.axis >= 0 && d.axis <= 2;
            break;
        case ShapeDesc::Kind::Convex:
        case ShapeDesc::Kind::Mesh: {
            bool finite = d.points && !d.points->empty();
            if (finite) {
                Bounds b{(*d.points)[0], (*d.points)[0]};
                for (Vec3 p : *d.points) {
                    finite = finite && IsFinite(p);
                    b.Encapsulate(p);
                }
                // Points spanning (2, 0, 2) pass as a mesh but fail as a hull.
                Vec3 s = b.size();
                // A hull needs volume; a mesh needs at least an area.
                finite = finite && (d.kind == ShapeDesc::Kind::Mesh ? (s.x > 0) + (s.y > 0) + (s.z > 0) >= 2
                                                                    : s.x > 0 && s.y > 0 && s.z > 0);
            }
            if (d.kind == ShapeDesc::Kind::Mesh && finite) {
                // Whole triangles only, and each index must name an existing point; the loop stops
                // at the first that does not.
                finite = d.indices && !d.indices->empty() && d.indices->size() % 3 == 0;
                for (size_t i = 0; finite && i < d.indices->size(); ++i)
                    finite = (*d.indices)[i] >= 0 && size_t((*d.indices)[i]) < d.points->size();
            }
            ok = ok && finite;
            break;
        }
    }
    if (!ok)
        log::Error("[Physics] {} ({}): the collider has no size, or a size that is not a finite number",
                   object().Path(), ClassName());
    return ok;
}

Bounds Collider::bounds() const {
    ShapeDesc d = Shape();
    const Mat4& m = transform().localToWorld();
    auto world = [&](Vec3 local) { return Vec3(m * Vec4(local, 1)); };
    Vec3 scale = glm::abs(transform().lossyScale());
    Vec3 c = world(d.center);
    Bounds b{c, c};
    switch (d.kind) {
        case ShapeDesc::Kind::Box:
            for (int i = 0; i < 8; ++i) {
                // The three bits of i choose the signs: 5 is binary 101 and gives +x, -y, +z.
                Vec3 corner = d.halfExtents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
                b.Encapsulate(world(d.center + corner));
            }
            break;
        case ShapeDesc::Kind::Sphere: {
            // A sphere stays a sphere under uneven scale and takes the largest axis: radius 0.5 at
            // scale (1, 3, 2) becomes 1.5.
            float r = d.radius * std::max({scale.x, scale.y, scale.z});
            b = {c - Vec3(r), c + Vec3(r)};
            break;
        }
        case ShapeDesc::Kind::Capsule: {
            int a = d.axis;
            // The larger scale across the axis widens the radius, the scale along it stretches the
            // height. For axis 1, radius 0.5, height 2 and scale (1, 2, 3), r is 1.5 and half is
            // 0.5.
            float r = d.radius * std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
            float half = std::max(0.0f, d.height * scale[a] * 0.5f - r);
            Vec3 axis = transform().rotation() * Vec3(a == 0, a == 1, a == 2);
            Vec3 p = c + axis * half, q = c - axis * half;
            b = {glm::min(p, q) - Vec3(r), glm::max(p, q) + Vec3(r)};
            break;
        }
        case ShapeDesc::Kind::Convex:
        case ShapeDesc::Kind::Mesh:
            if (d.points && !d.points->empty()) {
                // Starts again from the first point, because the centre need not lie among the
                // points and would widen the box.
                b = {world(d.center + (*d.points)[0]), world(d.center + (*d.points)[0])};
                for (Vec3 p : *d.points)
                    b.Encapsulate(world(d.center + p));
            }
            break;
    }
    return b;
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    Vec3 local = transform().InverseTransformPoint(point);
    return transform().TransformPoint(LocalClosestPoint(local));
}

// Fallback for shapes without an answer of their own: each point is treated as inside and comes
// back unchanged.
Vec3 Collider::LocalClosestPoint(Vec3 local) const {
    return local;
}

}  // namespace eng
