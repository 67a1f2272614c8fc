#pragma once
// A wheel for cars, found by a ray rather than a rolling body: a spring and damper hold the car up, and the
// tyre pushes it along and sideways within its grip. It sits on an object under the car's rigid body, at the top
// of its suspension; its own transform is not moved (read the pose of the drawn wheel with WheelPose).

#include <vector>

#include "engine/math/math.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace eng {

class RaycastWheel : public Component {
public:
    float radius = 0.35f;               ///< m.
    float suspensionDistance = 0.3f;    ///< Travel of the spring, m.
    float spring = 35000;               ///< N/m.
    float damper = 4500;                ///< N·s/m.
    float forwardGrip = 1;              ///< Friction coefficient along the wheel.
    float sideGrip = 1;                 ///< Friction coefficient across it.
    float motorTorque = 0;              ///< N·m; positive drives forward.
    float brakeTorque = 0;              ///< N·m.
    float steerAngle = 0;               ///< Degrees about the car's up axis; positive turns right.
    uint32_t mask = kDefaultQueryMask;  ///< What it can stand on.

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    bool isGrounded() const { return grounded_; }
    /// The ground under the wheel; all zero in the air.
    const RaycastHit& groundHit() const { return hit_; }
    /// 0 fully out, 1 fully in.
    float compression() const { return compression_; }
    float rpm() const;
    /// Where the drawn wheel is: on the ground, or at the end of its travel; spun and steered.
    void WheelPose(Vec3& position, Quat& rotation) const;

    /// One physics step; the physics calls this before its solver.
    void Simulate(Physics& physics, float dt);

private:
    float SuspensionForce(float springLength, float compressionSpeed) const;

    std::vector<RaycastHit> hits_;
    RaycastHit hit_;
    bool grounded_ = false;
    float compression_ = 0;
    float lastLength_ = -1;
    float spin_ = 0;       ///< Degrees.
    float spinSpeed_ = 0;  ///< Radians per second.
};

}  // namespace eng
