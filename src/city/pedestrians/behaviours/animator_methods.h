#pragma once
// Drives a walker's animator through its two numbers: "Speed" (0 stands, about 0.5 walks, 1 runs) and "Angle"
// (deg, how far the way ahead lies to the right).

#include "engine/math/math.h"

namespace eng {
class Animator;
class World;
}  // namespace eng

namespace Trov::PedestrianSystem {

class AnimatorMethods {
public:
    explicit AnimatorMethods(eng::Animator* animator) : _characterAnimator(animator) {}
    virtual ~AnimatorMethods() = default;

    float AnimatorSpeed() const;
    void SetAnimatorSpeed(float value);
    float AnimatorAngle() const;
    void SetAnimatorAngle(float value);

    /// Speed towards moveSpeed by at most 1 a second, Angle towards turnAngle by at most 20 a call.
    virtual void FreeWalk(float turnAngle, float moveSpeed);
    /// Angle = the signed angle from forward to the target direction about the up axis.
    virtual void LookAtTarget(eng::Vec3 forward, eng::Vec3 targetDirection);
    virtual void StopMoving();
    virtual void Stop();

private:
    eng::Animator* _characterAnimator;
    float _currentWalkSpeed = 0;
};

}  // namespace Trov::PedestrianSystem
