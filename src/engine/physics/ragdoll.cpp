/*
 * Checks the bone list, then adds a body and a capsule to each bone's object, and after that the
 * joints, which need the bodies to exist. Building happens once, from OnStart or from an earlier
 * call to SetDynamic or Build. bodies_ runs parallel to bones, so one index serves both, and
 * parent indexes look up the body to join to. Physics is then synced, because the collision and
 * friction settings are made on the physics slots.
 */
#include "engine/physics/ragdoll.h"

#include "engine/data/fields.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

ComponentRegistration<Ragdoll> registration("Ragdoll");

// Index of the largest component, whatever its sign: (0, -1, 0) gives 1. On a tie the earlier axis
// wins, so (1, 1, 0) gives 0.
int AxisIndex(Vec3 axis) {
    Vec3 a = glm::abs(axis);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

}  // namespace

void RagdollBone::Describe(Fields& f) {
    f("bone", bone);
    f("parent", parent, {.min = -1});
    f("axis", axis);
    f("length", length, {.unit = "m", .min = 0});
    f("radius", radius, {.unit = "m", .min = 0});
    f("mass", mass, {.unit = "kg", .min = 0});
    f("swingLimit", swingLimit, {.unit = "deg", .min = 0, .max = 180});
    f("twistLimit", twistLimit, {.unit = "deg", .min = 0, .max = 180});
}

void Ragdoll::Describe(Fields& f) {
    f("bones", bones);
    f("startDynamic", startDynamic);
}

void Ragdoll::OnStart() {
    Build();
}

void Ragdoll::Build() {
    if (built_) return;
    // The whole list is checked before anything is added, so a bad entry leaves no half-built
    // ragdoll. A parent that must come earlier also rules out loops and indexes past the end.
    for (size_t i = 0; i < bones.size(); ++i) {
        const RagdollBone& b = bones[i];
        if (!b.bone || b.parent >= int(i) || b.parent < -1) {
            log::Error("[Physics] {}: ragdoll bone {} has no transform, or a parent that does not come before it",
                       object().Path(), i);
            return;
        }
    }
    built_ = true;
    for (const RagdollBone& b : bones) {
        Object& o = b.bone->object();
        RigidBody& body = o.Add<RigidBody>();
        body.mass = b.mass;
        body.isKinematic = !startDynamic;
        body.angularDrag = 0.5f;
        int axis = AxisIndex(b.axis);
        auto& capsule = o.Add<CapsuleCollider>();
        capsule.direction = axis;
        capsule.radius = b.radius;
        capsule.height = b.length;
        Vec3 along(0);
        // Only the main axis and its sign place the capsule: axis (0, -1, 0) with length 0.4 puts
        // the centre at (0, -0.2, 0), half way along the limb.
        along[axis] = b.axis[axis] < 0 ? -1.0f : 1.0f;
        capsule.center = along * (b.length * 0.5f);
        bodies_.push_back(Ref<RigidBody>(&body));
    }
    for (size_t i = 0; i < bones.size(); ++i) {
        const RagdollBone& b = bones[i];
        if (b.parent < 0) continue;
        Joint& joint = b.bone->object().Add<Joint>();
        joint.kind = JointKind::Ball;
        joint.connectedBody = bodies_[b.parent];
        joint.axis = b.axis;
        joint.useLimits = true;
        joint.swingLimit = b.swingLimit;
        joint.twistLimit = b.twistLimit;
    }
    // IgnoreEachOther passes over any body without a slot, so physics takes in the new components
    // first.
    if (Physics* physics = world().module<Physics>()) physics->SyncTransforms();
    IgnoreEachOther();
    dynamic_ = startDynamic;
}

void Ragdoll::IgnoreEachOther() {
    // Limbs are round: without some resistance to rolling they rock between their twist limits for ever.
    for (auto& body : bodies_)
        if (BodySlot* slot = body ? SlotOf(*body) : nullptr) {
            slot->body->setRollingFriction(0.05f);
            slot->body->setSpinningFriction(0.05f);
        }
    // Neighbouring limbs overlap at the joints; the joints alone hold them apart.
    for (size_t i = 0; i < bodies_.size(); ++i)
        for (size_t j = i + 1; j < bodies_.size(); ++j) {
            BodySlot* a = bodies_[i] ? SlotOf(*bodies_[i]) : nullptr;
            BodySlot* b = bodies_[j] ? SlotOf(*bodies_[j]) : nullptr;
            if (!a || !b) continue;
            // Bullet notes the exception on the object it is called on, so it is set both ways.
            // Every pair is covered, not just neighbours: five bodies make ten pairs.
            a->body->setIgnoreCollisionCheck(b->body.get(), true);
            b->body->setIgnoreCollisionCheck(a->body.get(), true);
        }
}

void Ragdoll::SetDynamic(bool dynamic) {
    if (!built_) Build();
    // Set after Build, which puts startDynamic here and would otherwise overwrite the request.
    dynamic_ = dynamic;
    for (auto& body : bodies_)
        if (body) {
            body->isKinematic = !dynamic;
            // A sleeping body would otherwise hang where it is when switched to dynamic.
            body->WakeUp();
        }
}

RigidBody* Ragdoll::body(int i) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return i >= 0 && size_t(i) < bodies_.size() ? bodies_[i].Get() : nullptr;
}

}  // namespace eng
