/*
 * Divides speed by kRunSpeed, so 1.5 m/s becomes 0.4, and leaves the smoothing to the animator's
 * damped SetFloat; angle passes unscaled.
 */
#include "city/npcs/walker_animation_driver.h"

#include "engine/animation/animator.h"

namespace OpenWorldZorv {

WalkerAnimationDriver::WalkerAnimationDriver(eng::Animator& animator) : animator_(&animator) {}

void WalkerAnimationDriver::Update(float speed, float angle, float dt) {
    if (!animator_) return;
    animator_->SetFloat("Speed", speed / kRunSpeed, kDampSeconds, dt);
    animator_->SetFloat("Angle", angle, kDampSeconds, dt);
}

}  // namespace OpenWorldZorv
