/*
 * Gives a scene component control over its Bullet body. Enabling only queues the body; later calls
 * reach it through Slot(), which syncs an enabled body that has not joined yet and applies the
 * current switches before the call takes effect. Non-finite input is logged and dropped before it
 * reaches Bullet. Forces and torques skip kinematic bodies and wake the others, while MovePosition
 * and MoveRotation only store a target pose in the slot.
 */
#include "engine/physics/rigid_body.h"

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

ComponentRegistration<RigidBody> registration("RigidBody");

// Degrees in a radian: callers give and read angular velocity in degrees, Bullet works in radians.
constexpr float kDegrees = 57.29577951308232f;

// True tells the caller to give up. A single NaN in the solver would spread into the body's
// velocity and pose.
bool Refused(const RigidBody& rb, const char* what, Vec3 v) {
    if (IsFinite(v)) return false;
    log::Error("[Physics] {}: refused a non-finite {}", rb.object().Path(), what);
    return true;
}

}  // namespace

// Null without a physics module, or for an inactive component that has no slot, so callers test
// the result before using it.
BodySlot* RigidBody::Slot() const {
    Physics* physics = world().module<Physics>();
    if (!physics) return nullptr;
    if (!slot_ && IsActiveAndEnabled()) physics->SyncTransforms();
    // Switches written since the last step count before this call's push.
    if (slot_) physics->impl().ApplyBodySettings(*slot_);
    return slot_;
}

void RigidBody::Describe(Fields& f) {
    f("mass", mass, {.unit = "kg", .min = 0});
    f("drag", drag, {.unit = "1/s", .min = 0});
    f("angularDrag", angularDrag, {.unit = "1/s", .min = 0});
    f("useGravity", useGravity);
    f("isKinematic", isKinematic);
    f("freezeRotation", freezeRotation);
    f("continuous", continuous);
    f("interpolate", interpolate);
    f("excludeLayers", excludeLayers);
}

void RigidBody::OnEnable() {
    if (slot_) return;
    // The finite test is needed beside the sign test: NaN compares false with everything and would
    // pass `mass <= 0`.
    if (!std::isfinite(mass) || mass <= 0) {
        log::Error("[Physics] {}: a rigid body needs a positive mass", object().Path());
        return;
    }
    if (Physics* physics = world().module<Physics>()) physics->impl().Enqueue(*this);
}

void RigidBody::OnDisable() {
    if (Physics* physics = world().module<Physics>()) physics->impl().RemoveBody(*this);
}

Vec3 RigidBody::velocity() const {
    return Slot() ? ToVec(Slot()->body->getLinearVelocity()) : Vec3(0);
}

void RigidBody::SetVelocity(Vec3 v) {
    if (!Slot() || Refused(*this, "velocity", v)) return;
    Slot()->body->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so without this the new velocity would have no effect
    // until something else woke it.
    Slot()->body->activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    return Slot() ? ToVec(Slot()->body->getAngularVelocity()) * kDegrees : Vec3(0);
}

void RigidBody::SetAngularVelocity(Vec3 degreesPerSecond) {
    if (!Slot() || Refused(*this, "angular velocity", degreesPerSecond)) return;
    Slot()->body->setAngularVelocity(ToBt(degreesPerSecond / kDegrees));
    Slot()->body->activate(true);
}

Vec3 RigidBody::worldCenterOfMass() const {
    if (!Slot()) return transform().position();
    return ToVec(Slot()->body->getCenterOfMassPosition());
}

Vec3 RigidBody::GetPointVelocity(Vec3 point) const {
    if (!Slot()) return Vec3(0);
    const btRigidBody& b = *Slot()->body;
    // Bullet takes the offset from the centre of mass, in world axes, and adds the spin's part: at
    // 2 rad/s a point 3 m from the axis gains 6 m/s.
    return ToVec(b.getVelocityInLocalPoint(ToBt(point) - b.getCenterOfMassPosition()));
}

bool RigidBody::IsSleeping() const {
    return Slot() && !Slot()->body->isActive();
}

void RigidBody::WakeUp() {
    if (Slot()) Slot()->body->activate(true);
}

void RigidBody::AddForceAtPosition(Vec3 force, Vec3 point, ForceMode mode) {
    if (!Slot() || isKinematic || Refused(*this, "force", force) || Refused(*this, "point", point)) return;
    btRigidBody& b = *Slot()->body;
    btVector3 f = ToBt(force);
    btVector3 r = ToBt(point) - b.getCenterOfMassPosition();
    // The floor keeps the mass-scaled modes working if the mass was set to 0 after enabling.
    float m = std::max(1e-4f, mass);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, r);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * m, r);
            // Multiplying by the mass cancels the solver's division by it: 2 m/s² on 10 kg goes in
            // as 20 N.
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, r);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(f * m, r);
            break;
    }
    b.activate(true);
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    if (!Slot() || isKinematic || Refused(*this, "force", force)) return;
    btRigidBody& b = *Slot()->body;
    btVector3 f = ToBt(force);
    float m = std::max(1e-4f, mass);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(f * m);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Written straight into the velocity, so the mass does not enter at all.
            b.setLinearVelocity(b.getLinearVelocity() + f);
            break;
    }
    b.activate(true);
}

void RigidBody::AddRelativeForce(Vec3 localForce, ForceMode mode) {
    if (Refused(*this, "force", localForce)) return;
    // AddForce does the remaining checks, for the slot and for kinematic bodies.
    AddForce(transform().rotation() * localForce, mode);
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Slot() || isKinematic || Refused(*this, "torque", torque)) return;
    btRigidBody& b = *Slot()->body;
    btVector3 t = ToBt(torque);
    // Accelerations and velocity changes ignore the inertia: they are given per unit of it.
    btVector3 inertia = b.getInvInertiaDiagLocal();
    // Bullet stores the inverse inertia, with 0 for an axis that cannot turn. Such an axis stays 0
    // here instead of dividing by zero.
    for (int i = 0; i < 3; ++i)
        inertia[i] = inertia[i] > 0 ? 1 / inertia[i] : 0;
    btMatrix3x3 basis = b.getWorldTransform().getBasis();
    // The inertia is diagonal only in the body's axes, so the vector is turned into them (the
    // transpose of a rotation is its inverse), scaled, and turned back. For an unrotated body with
    // inertia 2 about x, 3 rad/s² about x becomes 6 N·m.
    btVector3 scaled = basis * ((basis.transpose() * t) * inertia);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            b.applyTorque(scaled);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly would turn locked axes too; the angular factor is 0 on
            // those and keeps them still.
            b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor());
            break;
    }
    b.activate(true);
}

void RigidBody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) {
    if (Refused(*this, "torque", localTorque)) return;
    AddTorque(transform().rotation() * localTorque, mode);
}

void RigidBody::AddExplosionForce(float force, Vec3 center, float radius, float upwards, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwards) || Refused(*this, "centre", center))
        return;
    if (!Slot()) return;
    Vec3 com = worldCenterOfMass();
    Vec3 origin = center - Vec3(0, upwards, 0);
    Vec3 away = com - origin;
    // Measured to the real centre, while the direction comes from the lowered one: `upwards`
    // changes the aim but not the strength.
    float distance = Length(com - center);
    if (radius > 0 && distance > radius) return;
    // At 4 m from the centre with a radius of 10 the factor is 0.6, so a force of 500 pushes with
    // 300.
    float falloff = radius > 0 ? 1 - distance / radius : 1;
    Vec3 dir = Normalized(away);
    // A body exactly at the lowered centre has no direction away from it and is pushed straight
    // up.
    if (dir == Vec3(0)) dir = kUp;
    AddForce(dir * (force * falloff), mode);
}

void RigidBody::MovePosition(Vec3 position) {
    if (!Slot() || Refused(*this, "position", position)) return;
    // The first target takes its other half from the current transform, so moving only the
    // position keeps the rotation. If a target is already waiting, its rotation stays, and calls
    // to MovePosition and MoveRotation combine in either order.
    if (!Slot()->hasMoveTarget) Slot()->moveRotation = transform().rotation();
    Slot()->movePosition = position;
    Slot()->hasMoveTarget = true;
}

void RigidBody::MoveRotation(Quat rotation) {
    if (!Slot() || !IsFinite(rotation)) {
        if (!IsFinite(rotation)) log::Error("[Physics] {}: refused a non-finite rotation", object().Path());
        return;
    }
    if (!Slot()->hasMoveTarget) Slot()->movePosition = transform().position();
    // Products of many rotations drift from unit length, which a rotation must have.
    Slot()->moveRotation = Normalized(rotation);
    Slot()->hasMoveTarget = true;
}

}  // namespace eng
