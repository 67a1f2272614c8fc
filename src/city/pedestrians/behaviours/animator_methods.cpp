/*
 * Turns wanted speeds and angles into the animator's two parameters, which also serve as the
 * stored state that FreeWalk steps from. Without an animator, reads give 0 and writes do nothing.
 */
#include "city/pedestrians/behaviours/animator_methods.h"

#include <cmath>

#include "city/pedestrians/pedestrian_system_constants.h"
#include "engine/animation/animator.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem {

using Internal::PedestrianSystemConstants;

namespace {
// Snaps to the target once it is within one step, so the value cannot overshoot and swing about
// it.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

float AnimatorMethods::AnimatorSpeed() const {
    return _characterAnimator ? _characterAnimator->GetFloat(PedestrianSystemConstants::AnimatorSpeedID) : 0;
}

void AnimatorMethods::SetAnimatorSpeed(float value) {
    if (_characterAnimator) _characterAnimator->SetFloat(PedestrianSystemConstants::AnimatorSpeedID, value);
}

float AnimatorMethods::AnimatorAngle() const {
    return _characterAnimator ? _characterAnimator->GetFloat(PedestrianSystemConstants::AnimatorAngleID) : 0;
}

void AnimatorMethods::SetAnimatorAngle(float value) {
    if (_characterAnimator) _characterAnimator->SetFloat(PedestrianSystemConstants::AnimatorAngleID, value);
}

void AnimatorMethods::FreeWalk(float turnAngle, float moveSpeed) {
    if (!_characterAnimator) return;
    float dt = _characterAnimator->world().time().deltaTime;
    // The step is the frame time, so at 0.02 s a standing walker reaches 0.5 after about 25 calls.
    _currentWalkSpeed = MoveTowards(AnimatorSpeed(), moveSpeed, dt);
    SetAnimatorSpeed(_currentWalkSpeed);
    // This step ignores frame time: from -30 towards 30 the angle goes -10, 10, 30.
    SetAnimatorAngle(MoveTowards(AnimatorAngle(), turnAngle, 20));
}

void AnimatorMethods::LookAtTarget(eng::Vec3 forward, eng::Vec3 targetDirection) {
    // Set in one go, without FreeWalk's step limit.
    SetAnimatorAngle(eng::SignedAngle(forward, targetDirection, eng::kUp));
}

void AnimatorMethods::StopMoving() {
    // Leaves the angle as it is; Stop clears both.
    if (AnimatorSpeed() > 0) SetAnimatorSpeed(0);
}

void AnimatorMethods::Stop() {
    SetAnimatorSpeed(0);
    SetAnimatorAngle(0);
}

}  // namespace Trov::PedestrianSystem
