/*
 * Keeps one slot per enabled joint in the physics world's list and builds a Bullet constraint in
 * it when the bodies allow. OnEnable adds an empty slot and OnDisable tears it down, while Connect
 * is meant to be called repeatedly: it leaves early while a constraint exists for the same two
 * bodies, and otherwise builds one from the current pose. Since it compares just the bodies, a
 * changed anchor, axis or limit alone rebuilds nothing.
 */
#include "engine/physics/joint.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_internal.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

ComponentRegistration<Joint> registration("Joint");

JointSlot* FindSlot(PhysicsWorld& w, const Joint& j) {
    for (auto& s : w.joints)
        if (s->joint == &j) return s.get();
    return nullptr;
}

/// A frame at `origin` whose `column` axis runs along `axis`.
btTransform FrameAlong(Vec3 origin, Vec3 axis, int column) {
    btVector3 a = ToBt(Normalized(axis));
    // A unit axis has squared length 1; below 0.5 there was no direction to normalize, so x stands
    // in to keep the basis orthonormal.
    if (a.length2() < 0.5f) a = btVector3(1, 0, 0);
    btVector3 u, v;
    btPlaneSpace1(a, u, v);
    btMatrix3x3 basis;
    // Both column orders are cyclic, (a, u, v) and (u, v, a), which keeps the basis a right-handed
    // rotation.
    if (column == 0)
        basis.setValue(a.x(), u.x(), v.x(), a.y(), u.y(), v.y(), a.z(), u.z(), v.z());
    else
        basis.setValue(u.x(), v.x(), a.x(), u.y(), v.y(), a.y(), u.z(), v.z(), a.z());
    return btTransform(basis, ToBt(origin));
}

}  // namespace

void Joint::Describe(Fields& f) {
    f("kind", kind);
    f("connectedBody", connectedBody);
    f("anchor", anchor, {.unit = "m"});
    f("axis", axis);
    f("useLimits", useLimits);
    f("lowerAngle", lowerAngle, {.unit = "deg", .min = -180, .max = 180});
    f("upperAngle", upperAngle, {.unit = "deg", .min = -180, .max = 180});
    f("swingLimit", swingLimit, {.unit = "deg", .min = 0, .max = 180});
    f("twistLimit", twistLimit, {.unit = "deg", .min = 0, .max = 180});
}

void Joint::OnEnable() {
    Physics* physics = world().module<Physics>();
    if (!physics || FindSlot(physics->impl(), *this)) return;
    auto slot = std::make_unique<JointSlot>();
    slot->joint = this;
    physics->impl().joints.push_back(std::move(slot));
}

void Joint::OnDisable() {
    Physics* physics = world().module<Physics>();
    if (!physics) return;
    PhysicsWorld& w = physics->impl();
    if (JointSlot* s = FindSlot(w, *this)) {
        s->Destroy(w);
        // Frees the slot, so its constraint has to be destroyed first and s dangles afterwards.
        std::erase_if(w.joints, [s](auto& p) { return p.get() == s; });
    }
}

void Joint::Connect(PhysicsWorld& w, JointSlot& slot) {
    JointSlot* s = &slot;
    RigidBody* own = Get<RigidBody>();
    BodySlot* a = own ? SlotOf(*own) : nullptr;
    BodySlot* b = connectedBody ? SlotOf(*connectedBody) : nullptr;
    if (s->constraint && s->a == a && s->b == b) return;
    s->Destroy(w);
    s->a = a;
    s->b = b;
    // A connected body that is not ready means waiting, not holding to the world. With no
    // constraint made, the next call gets past the early return and tries again.
    if (!a || !a->inWorld || (connectedBody && (!b || !b->inWorld))) return;
    if (!IsFinite(anchor) || !IsFinite(axis) || !std::isfinite(lowerAngle) || !std::isfinite(upperAngle) ||
        !std::isfinite(swingLimit) || !std::isfinite(twistLimit)) {
        if (!refused_) log::Error("[Physics] {}: refused a joint with a non-finite setting", object().Path());
        refused_ = true;
        return;
    }
    refused_ = false;
    // Bullet's hinge turns about its frame's z, while the ball's twist is about x.
    int column = kind == JointKind::Hinge ? 2 : 0;
    Vec3 worldAnchor = transform().TransformPoint(anchor);
    Vec3 worldAxis = transform().TransformDirection(axis);
    btTransform frame = FrameAlong(worldAnchor, worldAxis, column);
    // Both local frames come from one world frame, so the joint starts without error and the
    // current pose is its rest pose. Unrotated bodies at x = 2 and x = 5 with the anchor at x = 3
    // get offsets 1 and -2. The fixed body sits at the origin, so there the world frame serves as
    // is.
    btTransform frameA = a->body->getWorldTransform().inverse() * frame;
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    btTransform frameB = b ? b->body->getWorldTransform().inverse() * frame : frame;
    switch (kind) {
        case JointKind::Fixed: {
            auto weld = std::make_unique<btGeneric6DofConstraint>(*a->body, bodyB, frameA, frameB, true);
            weld->setLinearLowerLimit(btVector3(0, 0, 0));
            weld->setLinearUpperLimit(btVector3(0, 0, 0));
            weld->setAngularLowerLimit(btVector3(0, 0, 0));
            weld->setAngularUpperLimit(btVector3(0, 0, 0));
            // Each step corrects about 0.8 of the drift on the three linear and three angular
            // axes: 10 mm leaves about 2 mm.
            for (int axis = 0; axis < 6; ++axis)
                weld->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
            s->constraint = std::move(weld);
        } break;
        case JointKind::Hinge: {
            auto hinge = std::make_unique<btHingeConstraint>(*a->body, bodyB, frameA, frameB);
            if (useLimits) hinge->setLimit(glm::radians(lowerAngle), glm::radians(upperAngle));
            s->constraint = std::move(hinge);
            break;
        }
        case JointKind::Ball: {
            // Angular limits per axis hold steady at rest, where a cone limit keeps kicking.
            auto ball = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, bodyB, frameA, frameB);
            // The middle Euler angle is singular at 90 degrees, so a swingLimit of 120 acts as 85.
            float swing = useLimits ? glm::radians(std::min(swingLimit, 85.0f)) : SIMD_PI;
            float twist = useLimits ? glm::radians(twistLimit) : SIMD_PI;
            ball->setLinearLowerLimit(btVector3(0, 0, 0));
            ball->setLinearUpperLimit(btVector3(0, 0, 0));
            if (useLimits) {
                // Swing is bounded on y and z separately, so a diagonal swing can exceed
                // swingLimit.
                ball->setAngularLowerLimit(btVector3(-twist, -swing, -swing));
                ball->setAngularUpperLimit(btVector3(twist, swing, swing));
            } else {
                ball->setAngularLowerLimit(btVector3(1, 1, 1));  // Lower above upper: free.
                ball->setAngularUpperLimit(btVector3(-1, -1, -1));
            }
            s->constraint = std::move(ball);
            break;
        }
    }
    // True turns off collision between the linked bodies. The world keeps a raw pointer; the slot
    // stays the owner.
    w.world.addConstraint(s->constraint.get(), true);
}

}  // namespace eng
