#pragma once
// One wheel of a drivable car: which jobs it does (steers, drives, brakes with the hand brake), the ray-cast
// wheel that carries the car, and the drawn wheel that it puts where the tyre is, turning and steering.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class RaycastWheel;
}

class VmdWheel : public eng::Component {
public:
    eng::Ref<eng::RaycastWheel> wheelCollider;  ///< Found under this object when not set.
    eng::Ref<eng::Transform> wheelModel;        ///< The drawn wheel; the first child without the collider when not set.
    bool steer = false;
    bool power = false;
    bool handbrake = false;  ///< Locked by the hand brake, and loses side grip with it.

    void Describe(eng::Fields& f) override;
    /// Binds the collider and the drawn wheel; repeating it changes nothing.
    void Initialize();
    void OnLateUpdate() override;

    eng::RaycastWheel* collider() const { return wheelCollider.Get(); }
    /// Side grip as content set it, before the hand brake takes some away.
    float baseSideGrip() const { return baseSideGrip_; }
    float baseForwardGrip() const { return baseForwardGrip_; }
    /// The tuner sets new grips as the base ones.
    void SetBaseGrip(float forward, float side);

private:
    bool initialized_ = false;
    float baseSideGrip_ = 1;
    float baseForwardGrip_ = 1;
};
