/*
 * Turns look input into yaw and pitch, eases a focus point after the target, and sets the camera
 * back from that point along the view direction. Only the focus is eased; rotation follows the
 * input at once. Heading, focus and focus velocity carry over between frames, so a jump must reset
 * them together.
 */
#include "core/camera/hero_chase_camera.h"

#include "core/player/locomotion_input_manager.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<HeroChaseCamera> registration("HeroChaseCamera");
constexpr float kTeleportDistance = 10;  // m the hero may move in one frame before it counts as a teleport
}  // namespace

void HeroChaseCamera::Describe(eng::Fields& f) {
    f("target", target);
    f("distance", distance, {.unit = "m", .min = 0.5});
    f("focusHeight", focusHeight, {.unit = "m"});
    f("pitch", pitch, {.unit = "deg", .min = -89, .max = 89});
    f("minPitch", minPitch, {.unit = "deg", .min = -89, .max = 89});
    f("maxPitch", maxPitch, {.unit = "deg", .min = -89, .max = 89});
    f("lookSpeed", lookSpeed, {.unit = "deg", .min = 0});
    f("followSmoothTime", followSmoothTime, {.unit = "s", .min = 0});
}

// Starting from the hero's own heading and focus keeps the first frame from easing in from the
// world origin. The tag is looked up only here; with no target, later updates do nothing.
void HeroChaseCamera::OnStart() {
    if (!target) target.Reset(world().FindWithTag("Player"));
    if (!target) return;
    yaw_ = target->transform().eulerAngles().y;
    focus_ = FocusPoint();
}

void HeroChaseCamera::SnapCameraToPlayer() {
    if (!target) return;
    focus_ = FocusPoint();
    // Speed left from earlier easing would otherwise carry the focus off the hero after the snap.
    // Pitch is kept.
    focusVelocity_ = eng::Vec3(0);
    yaw_ = target->transform().eulerAngles().y;
}

eng::Vec3 HeroChaseCamera::FocusPoint() const {
    return target->transform().position() + eng::kUp * focusHeight;
}

void HeroChaseCamera::OnLateUpdate() {
    if (!target) return;
    if (auto* input = target->Get<LocomotionInputManager>()) {
        eng::Vec2 look = input->CameraInput();
        // Input counts as an amount per frame, not a rate, so no delta time enters: 10 units at
        // 0.15 turn 1.5 degrees. Pitch subtracts because positive pitch looks down.
        yaw_ += look.x * lookSpeed;
        pitch = eng::Clamp(pitch - look.y * lookSpeed, minPitch, maxPitch);
    }
    eng::Vec3 wanted = FocusPoint();
    // After a teleport the camera starts again behind him rather than chasing him across the map.
    if (eng::Distance(wanted, focus_) > kTeleportDistance) {
        // The distance is measured from the eased focus, so any lag behind the hero counts toward
        // the limit too.
        focus_ = wanted;
        focusVelocity_ = eng::Vec3(0);
        yaw_ = target->transform().eulerAngles().y;
    } else {
        // Unscaled time keeps the easing at its normal pace when game time is slowed.
        focus_ = eng::SmoothDamp(focus_, wanted, focusVelocity_, followSmoothTime, world().time().unscaledDeltaTime);
    }
    eng::Quat look = eng::Euler(eng::Vec3(pitch, yaw_, 0));
    // With distance 4.5 and pitch 15 the camera sits about 4.35 m behind the focus and 1.16 m
    // above it.
    transform().SetPose(focus_ - look * eng::kForward * distance, look);
}

}  // namespace QM_ThirdPerson
