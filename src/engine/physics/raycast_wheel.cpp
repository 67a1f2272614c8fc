/*
 * Turns a ray cast down from the suspension into the forces of a car wheel. Enabled wheels put
 * themselves on the physics' list, and in each step Simulate finds the ground, then pushes the
 * parent rigid body at the contact point, first with the spring along the body's up axis, then
 * with the tyre inside its grip. State carries over between steps: the last spring length gives
 * the next damper speed, while the spin and the hit serve WheelPose.
 */
#include "engine/physics/raycast_wheel.h"

#include <algorithm>
#include <cmath>

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

ComponentRegistration<RaycastWheel> registration("RaycastWheel");

/// How many wheels carry the same body: each takes its share of the mass.
int WheelsOn(const PhysicsWorld& w, const RigidBody* body) {
    int count = 0;
    for (RaycastWheel* wheel : w.wheels)
        if (wheel->GetInParent<RigidBody>() == body) ++count;
    // At least 1, since Simulate divides the mass by it.
    return std::max(1, count);
}

}  // namespace

void RaycastWheel::Describe(Fields& f) {
    f("radius", radius, {.unit = "m", .min = 0});
    f("suspensionDistance", suspensionDistance, {.unit = "m", .min = 0});
    f("spring", spring, {.unit = "N/m", .min = 0});
    f("damper", damper, {.unit = "N·s/m", .min = 0});
    f("forwardGrip", forwardGrip, {.min = 0});
    f("sideGrip", sideGrip, {.min = 0});
    f("motorTorque", motorTorque, {.unit = "N·m"});
    f("brakeTorque", brakeTorque, {.unit = "N·m", .min = 0});
    f("steerAngle", steerAngle, {.unit = "deg"});
    f("mask", mask);
}

void RaycastWheel::OnEnable() {
    if (Physics* physics = world().module<Physics>()) physics->impl().wheels.push_back(this);
}

void RaycastWheel::OnDisable() {
    if (Physics* physics = world().module<Physics>()) std::erase(physics->impl().wheels, this);
    grounded_ = false;
    hit_ = {};
}

float RaycastWheel::rpm() const {
    return spinSpeed_ * 60 / (2 * 3.14159265f);
}

float RaycastWheel::SuspensionForce(float springLength, float compressionSpeed) const {
    // With the default settings a length of 0.2 m squeezes the spring by 0.1 m, which gives 3500
    // N; closing at 0.1 m/s adds 450 N from the damper.
    float squeeze = std::clamp(suspensionDistance - springLength, 0.0f, suspensionDistance);
    // In a fast rebound the damper term can outweigh the spring; the floor at 0 keeps the wheel
    // from pulling the car down.
    return std::max(0.0f, spring * squeeze + damper * compressionSpeed);
}

void RaycastWheel::Simulate(Physics& physics, float dt) {
    RigidBody* body = GetInParent<RigidBody>();
    grounded_ = false;
    hit_ = {};
    compression_ = 0;
    if (!body || body->isKinematic || dt <= 0) return;
    Vec3 up = body->transform().up();
    Vec3 top = transform().position();
    physics.RaycastAll(top, -up, hits_, suspensionDistance + radius, mask);
    // The ray may cross the car's own colliders, so the first hit on anything else counts as the
    // ground.
    for (const RaycastHit& h : hits_)
        if (h.rigidBody() != body) {
            hit_ = h;
            grounded_ = true;
            break;
        }
    Quat steer = AngleAxis(steerAngle, up);
    Vec3 forward = steer * body->transform().forward();
    if (!grounded_) {
        // A negative length means there is none to compare with, so the step of landing reads a
        // compression speed of 0 instead of a jump.
        lastLength_ = -1;
        spinSpeed_ += motorTorque / std::max(1e-3f, radius) * dt * 0.01f;
        spinSpeed_ /= 1 + 0.5f * dt;
        spin_ = Repeat(spin_ + glm::degrees(spinSpeed_) * dt, 360);
        return;
    }
    // Negative when the ground is nearer than the radius; the clamps here and in SuspensionForce
    // then take the spring as fully squeezed.
    float length = hit_.distance - radius;
    compression_ = suspensionDistance > 0 ? std::clamp(1 - length / suspensionDistance, 0.0f, 1.0f) : 1;
    float speed = lastLength_ < 0 ? 0 : (lastLength_ - length) / dt;
    lastLength_ = length;
    float load = SuspensionForce(length, speed);
    body->AddForceAtPosition(up * load, hit_.point);

    Vec3 n = hit_.normal;
    Vec3 along = Normalized(ProjectOnPlane(forward, n));
    Vec3 across = Normalized(Cross(n, along));
    Vec3 v = body->GetPointVelocity(hit_.point);
    float forwardSpeed = Dot(v, along), sideSpeed = Dot(v, across);
    // A 1200 kg car on four wheels gives 300 kg to each. With the whole mass, every wheel would
    // cancel the full slide and together they would overshoot.
    float share = body->mass / WheelsOn(physics.impl(), body);
    // What would stop the slide within this step, then cut to what the grip allows.
    float side = -sideSpeed * share / dt;
    float drive = motorTorque / std::max(1e-3f, radius);
    float brakeLimit = brakeTorque / std::max(1e-3f, radius);
    // Limited to what stops the wheel's share within the step, so braking alone fades out at
    // standstill and does not drive the car backwards.
    float brake = -std::clamp(forwardSpeed * share / dt, -brakeLimit, brakeLimit);
    Vec2 tyre(std::clamp(drive + brake, -forwardGrip * load, forwardGrip * load),
              std::clamp(side, -sideGrip * load, sideGrip * load));
    // Both directions draw on one friction circle. With grips of 1 and a load of 3000 N, a push of
    // 3000 N each way has length 4243 and is cut to about 2121 N each way.
    float circle = std::max(forwardGrip, sideGrip) * load;
    if (Length(Vec3(tyre, 0)) > circle && circle > 0) tyre *= circle / Length(Vec3(tyre, 0));
    body->AddForceAtPosition(along * tyre.x + across * tyre.y, hit_.point);
    // On the ground the wheel rolls without slip: its spin follows the speed of the car, not the
    // torque.
    spinSpeed_ = forwardSpeed / std::max(1e-3f, radius);
    spin_ = Repeat(spin_ + glm::degrees(spinSpeed_) * dt, 360);
}

void RaycastWheel::WheelPose(Vec3& position, Quat& rotation) const {
    RigidBody* body = GetInParent<RigidBody>();
    Transform& frame = body ? body->transform() : transform();
    Vec3 up = frame.up();
    float drop = grounded_ ? hit_.distance - radius : suspensionDistance;
    position = transform().position() - up * drop;
    // Applied from right to left: the spin about the wheel's right axis, the frame's rotation,
    // then the steering about the up axis.
    rotation = AngleAxis(steerAngle, up) * frame.rotation() * AngleAxis(spin_, kRight);
}

}  // namespace eng
