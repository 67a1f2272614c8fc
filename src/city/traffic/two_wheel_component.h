#pragma once
// A traffic motorbike: leans into its turns as far as its speed and the bend ask, up to a limit, while its body is
// held upright and its roll damped.

#include "city/traffic/vehicle_component.h"

namespace Trov::TrafficSystem {

class TwoWheelComponent : public VehicleComponent {
public:
    TwoWheelComponent();

    float _maxTilt = 15;            ///< deg
    float _stabilityFactor = 1500;  ///< Of the upright torque.
    float _damping = 0.1f;          ///< Share of the roll speed taken away each step.

    void Describe(eng::Fields& f) override;
    void ApplyAdditionalForces(float turnAngle, float physicsStep) override;

    float steeringAngle() const { return _steeringAngle; }
    float targetZRotation() const { return _targetZRotation; }
    /// The lean for a settled turn angle at a speed, as the body roll it shows (deg, negative into a right turn).
    static float LeanFor(float speed, float turnAngle, float wheelDistance, float gravity, float maxTilt);

private:
    float _steeringAngle = 0;
    float _targetAngle = 0;
    float _lerpSpeed = 3;
    float _targetZRotation = 0;
    eng::Vec3 _localAngularVelocity{0};
};

}  // namespace Trov::TrafficSystem
