/*
 * Leans a traffic motorbike from the turn angle that the drive passes in after each move. The
 * angle is smoothed, turned into a body roll by way of speed and wheelbase, and written to the
 * body holder. A body under physics control also has its roll damped and gets an upright torque; a
 * kinematic one skips both.
 */
#include "city/traffic/two_wheel_component.h"

#include <cmath>
#include <limits>

#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Trov::TrafficSystem {
namespace {
eng::ComponentRegistration<TwoWheelComponent> registration("TwoWheelComponent");
constexpr float kGravity = 9.81f;
}  // namespace

TwoWheelComponent::TwoWheelComponent() {
    vehicleType = VehicleTypes::Bike;
    maxSteer = 30;
    springStiffness = 5;
    sideLeaningFactor = 0.5f;
    forwardLeaningFactor = 0.5f;
    minPossibleSpeed = 40;
    maxPossibleSpeed = 90;
    triggerLength = 4;
    maxTriggerLength = 10;
    accelerationTime = 10;
    brakeTime = 10;
    steeringTime = 1.5f;
    distanceToStop = 3;
}

void TwoWheelComponent::Describe(eng::Fields& f) {
    VehicleComponent::Describe(f);
    f("maxTilt", _maxTilt, {.unit = "deg", .min = 0, .max = 60});
    f("stabilityFactor", _stabilityFactor, {.min = 0});
    f("damping", _damping, {.min = 0, .max = 1});
}

// The turn radius is the wheelbase over the tangent of the angle, and the lean balances cornering
// against gravity. With 2.7 m and 10 deg the radius is 15.3 m: 5 m/s gives about -9.4 deg, while
// 10 m/s asks for 34 and stops at -15.
float TwoWheelComponent::LeanFor(float speed, float turnAngle, float wheelDistance, float gravity, float maxTilt) {
    float tangent = std::tan(glm::radians(turnAngle));
    // Straight ahead or without gravity there is no lean, and neither divisor can be zero.
    if (tangent == 0 || gravity <= 0) return 0;
    float radius = wheelDistance / tangent;
    float lean = glm::degrees(std::atan(speed * speed / (radius * gravity)));
    return -eng::Clamp(lean, -maxTilt, maxTilt);
}

void TwoWheelComponent::ApplyAdditionalForces(float turnAngle, float physicsStep) {
    _steeringAngle = turnAngle;
    if (eng::RigidBody* rb = _rb.Get(); rb && !rb->isKinematic) {
        eng::Vec3 local = transform().InverseTransformDirection(rb->angularVelocity());
        local.z *= 1 - _damping;
        _localAngularVelocity = local;
        rb->SetAngularVelocity(transform().TransformDirection(local));
        // The cross product is the axis that turns the bike upright, and its length grows with the
        // tilt, so the torque fades to nothing as the bike comes up.
        eng::Vec3 upright = eng::Cross(transform().up(), eng::kUp) * _stabilityFactor;
        eng::Vec3 forward = transform().forward();
        // Only the part along the forward axis is applied, so the torque rolls the bike without
        // pitching it.
        if (eng::Length(forward) > std::numeric_limits<float>::min())
            rb->AddTorque(eng::Project(upright, forward), eng::ForceMode::Acceleration);
    }
    // A growing angle is followed at rate 1 and a shrinking one at 3, so the bike tips in gently
    // and rights itself faster. Over 0.02 s, 0 moves to 0.2 toward 10, but 10 drops to 9.4 toward
    // 0.
    _lerpSpeed = std::fabs(turnAngle) > std::fabs(_targetAngle) ? 1 : 3;
    _targetAngle = eng::LerpUnclamped(_targetAngle, turnAngle, eng::Clamp01(physicsStep * _lerpSpeed));
    float speed = std::fabs(GetCurrentSpeedMS());
    float gravity = kGravity;
    if (eng::Physics* physics = world().module<eng::Physics>()) gravity = std::fabs(physics->gravity().y);
    _targetZRotation = LeanFor(speed, _targetAngle, wheelDistance, gravity, _maxTilt);
    if (eng::Transform* body = bodyHolder.Get()) body->SetLocalRotation(eng::Euler({0, 0, _targetZRotation}));
}

}  // namespace Trov::TrafficSystem
