/*
 * Rider posing runs as a fixed chain each frame: OnUpdate copies lean and speed from the bike,
 * Leaning turns them into offsets, and the body-part methods choose a pose target and move the
 * matching rig target. Most moves go through Transition, which blends toward the pose, while the
 * hands are set outright. Without a bike nothing moves. After a change of bike, TakeRestPoses
 * first snaps the rig to the idle pose, so blending starts from there and not from the last bike's
 * pose.
 */
#include "vehicles/bike/biker_animation_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/bike/tulmen_bike_controller.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<BikerAnimationController> registration("BikerAnimationController");

constexpr float kReverseSpeed = -0.5f;  // m/s beyond which the bike counts as rolling back.
constexpr float kPi = 3.14159265f;

}  // namespace

void BikerAnimationController::Describe(eng::Fields& f) {
    f("bikeController", bikeController);
    f("maxHipPosOffset", maxHipPosOffset, {.unit = "m", .min = 0});
    f("maxHipRotOffset", maxHipRotOffset, {.unit = "deg", .min = 0});
    f("maxSpineRotOffset", maxSpineRotOffset, {.unit = "deg", .min = 0});
    f("maxKneeOffset", maxKneeOffset, {.unit = "m", .min = 0});
    f("spineTipOffset", spineTipOffset, {.unit = "deg"});
    f("normalSpeedThreshold", normalSpeedThreshold, {.unit = "m/s", .min = 0});
    f("highSpeedThreshold", highSpeedThreshold, {.unit = "m/s", .min = 0});
    f("leanSpeed", leanSpeed, {.unit = "1/s", .min = 0});
    f("transitionSpeed", transitionSpeed, {.unit = "1/s", .min = 0});
    f("useReverseLegAnimation", useReverseLegAnimation);
    f("reverseStepHeight", reverseStepHeight, {.unit = "m", .min = 0});
    f("reverseStepDistance", reverseStepDistance, {.unit = "m", .min = 0});
    f("reverseStepSpeed", reverseStepSpeed, {.unit = "rad/s", .min = 0});
    f("hipTarget_rig", hipTarget_rig);
    f("spineRootTarget_rig", spineRootTarget_rig);
    f("spineTipTarget_rig", spineTipTarget_rig);
    f("rightLegTarget_rig", rightLegTarget_rig);
    f("rightLegHint_rig", rightLegHint_rig);
    f("leftLegTarget_rig", leftLegTarget_rig);
    f("leftLegHint_rig", leftLegHint_rig);
    f("rightHandTarget_rig", rightHandTarget_rig);
    f("leftHandTarget_rig", leftHandTarget_rig);
    f("headLookAtTarget_rig", headLookAtTarget_rig);
    DescribePoseTargets(f);
    f("currentSpeed", currentSpeed, {.unit = "m/s"});
    f("currentLeanAngle", currentLeanAngle, {.unit = "deg"});
    f("leanLerp", leanLerp, {.min = 0, .max = 1});
}

// A null bike, or a model of another class, leaves the reference empty and OnUpdate idle. Clearing
// restTaken_ makes the next update read the pose targets, so those of the new bike should be in
// place by then.
void BikerAnimationController::SetBikeController(IBikeModel* bike) {
    bikeController.Reset(dynamic_cast<TulmenBikeController*>(bike));
    restTaken_ = false;
}

eng::Animator* BikerAnimationController::RiderAnimator() {
    return object().Get<eng::Animator>();
}

void BikerAnimationController::OnStart() {
    TakeRestPoses();
}

void BikerAnimationController::TakeRestPoses() {
    // The knee hints belong to the rider, not the bike, and Knees moves them every frame. Reading
    // them again on a later bike would take a displaced position as rest, and the error would
    // build up.
    if (!hintsTaken_) {
        if (leftLegHint_rig) leftLegHint_InitalPos = leftLegHint_rig->localPosition();
        if (rightLegHint_rig) rightLegHint_InitalPos = rightLegHint_rig->localPosition();
        hintsTaken_ = true;
    }
    // Set at once, with no blend. Any rig or pose target that is missing is skipped on its own.
    if (hipTarget_rig && hipIdleTarget) hipTarget_rig->SetPose(hipIdleTarget->position(), hipIdleTarget->rotation());
    for (eng::Transform* spine : {spineRootTarget_rig.Get(), spineTipTarget_rig.Get()})
        if (spine && spineIdleTarget) spine->SetRotation(spineIdleTarget->rotation());
    if (leftLegTarget_rig && leftlegIdleTarget) leftLegTarget_rig->SetPosition(leftlegIdleTarget->position());
    if (rightLegTarget_rig && rightlegIdleTarget) rightLegTarget_rig->SetPosition(rightlegIdleTarget->position());
    // The reverse targets step about their rest; a bike ridden before has them mid-step, so each bike's rest is
    // taken only the first time.
    if (leftlegReverseTarget.Get() != restOf_.Get()) {
        if (leftlegReverseTarget) leftlegReverseTargetInitialPos = leftlegReverseTarget->localPosition();
        if (rightlegReverseTarget) rightlegReverseTargetInitialPos = rightlegReverseTarget->localPosition();
        restOf_ = leftlegReverseTarget;
    }
    restTaken_ = true;
}

// A dead band of 0.5 m/s keeps a slight roll back from starting the walk. With
// useReverseLegAnimation off this is never true, and hips, spine and legs stay in their idle
// poses.
bool BikerAnimationController::IsReversing() const {
    const TulmenBikeController* bike = bikeController.Get();
    return currentSpeed < kReverseSpeed && !(bike && bike->isDoingBurnout) && useReverseLegAnimation;
}

void BikerAnimationController::OnUpdate() {
    TulmenBikeController* bike = bikeController.Get();
    if (!bike) return;
    // A rider who got on another bike takes its rest poses afresh.
    if (!restTaken_) TakeRestPoses();
    const float dt = world().time().deltaTime;
    currentLeanAngle = bike->currentLeanAngle;
    // The size is that of the whole velocity, sideways and vertical parts included; only the sign
    // comes from the local z. A velocity of (3, 0, -4) gives -5.
    currentSpeed = eng::Length(bike->localBikeVelocity) * (bike->localBikeVelocity.z < 0 ? -1.f : 1.f);
    // Leaning goes first because Hips and Spine read the offsets it writes. These helpers use
    // bikeController without a null check, relying on the one above.
    Leaning(dt);
    Hips(dt);
    Spine(dt);
    Legs(dt);
    Hands();
    Knees(dt);
    ReverseSteps();
}

// The lean ratio r keeps its sign and is not clamped, so a lean beyond the maximum gives offsets
// beyond theirs. A maximum of 0 means no offset.
void BikerAnimationController::Leaning(float dt) {
    const float maxLean = bikeController->bikeSettings.maxLeanAngle;
    const float r = maxLean > 0 ? currentLeanAngle / maxLean : 0.f;
    const float wanted = bikeController->CurrentSteerInput != 0 ? 1.f : 0.f;
    // Rises to 1 while steering and falls to 0 otherwise, scaling only the hip roll. At leanSpeed
    // 20 a 0.02 s frame covers 0.4 of the gap; the clamp stops frames longer than 0.05 s from
    // overshooting.
    leanLerp = eng::LerpUnclamped(leanLerp, wanted, std::clamp(dt * leanSpeed, 0.f, 1.f));
    // With a lean of 20 out of 40 degrees r is 0.5, so the default 0.2 m gives 0.1 m sideways and
    // 0.05 m down. The absolute value makes the hips drop whichever way the bike leans.
    leanPosOffsetForHip = {-r * maxHipPosOffset, -std::abs(r * maxHipPosOffset * 0.5f), 0};
    leanRotOffsetForHip = {0, 0, r * maxHipRotOffset * leanLerp};
    leanRotOffsetForSpine = {0, 0, r * maxSpineRotOffset};
}

// Being airborne outranks speed. Negative speeds also fall below normalSpeedThreshold, which is
// how the reverse pose is reached. With the defaults, 1 m/s already picks the normal pose and 10
// m/s the fast one.
void BikerAnimationController::Hips(float dt) {
    eng::Transform* pose = nullptr;
    if (!bikeController->bikeIsGrounded)
        pose = hipInAirTarget.Get();
    else if (currentSpeed < normalSpeedThreshold)
        pose = IsReversing() ? hipReverseTarget.Get() : hipIdleTarget.Get();
    else
        pose = currentSpeed < highSpeedThreshold ? hipNormalSpeedTarget.Get() : hipHighSpeedTarget.Get();
    Transition(hipTarget_rig.Get(), pose, leanPosOffsetForHip, leanRotOffsetForHip, dt);
}

// Chosen by speed alone: there is no airborne case as there is for the hips. Root and tip follow
// the same pose target, the tip with spineTipOffset of extra pitch.
void BikerAnimationController::Spine(float dt) {
    eng::Transform* pose = nullptr;
    if (currentSpeed < normalSpeedThreshold)
        pose = IsReversing() ? spineReverseTarget.Get() : spineIdleTarget.Get();
    else
        pose = currentSpeed < highSpeedThreshold ? spineNormalSpeedTarget.Get() : spineHighSpeedTarget.Get();
    Transition(spineRootTarget_rig.Get(), pose, eng::Vec3(0), leanRotOffsetForSpine, dt);
    Transition(spineTipTarget_rig.Get(), pose, eng::Vec3(0), leanRotOffsetForSpine + eng::Vec3(spineTipOffset, 0, 0),
               dt);
}

void BikerAnimationController::Legs(float dt) {
    eng::Transform *left = nullptr, *right = nullptr;
    // The feet come down only on the ground and below the threshold; in the air they stay in the
    // riding pose even at a standstill.
    if (bikeController->bikeIsGrounded && currentSpeed < normalSpeedThreshold) {
        const bool back = IsReversing();
        left = back ? leftlegReverseTarget.Get() : leftlegIdleTarget.Get();
        right = back ? rightlegReverseTarget.Get() : rightlegIdleTarget.Get();
    } else {
        left = leftlegInMotionTarget.Get();
        right = rightlegInMotionTarget.Get();
    }
    Transition(leftLegTarget_rig.Get(), left, eng::Vec3(0), eng::Vec3(0), dt);
    Transition(rightLegTarget_rig.Get(), right, eng::Vec3(0), eng::Vec3(0), dt);
}

// Hands are placed without blending, so they do not trail the bike's hand targets. The test for
// rolling back leaves out useReverseLegAnimation, so the hands change pose even when the walking
// legs are turned off.
void BikerAnimationController::Hands() {
    const bool back = currentSpeed < kReverseSpeed && !bikeController->isDoingBurnout;
    eng::Transform* left = back ? leftHandReverseTarget.Get() : leftHandTarget.Get();
    eng::Transform* right = back ? rightHandReverseTarget.Get() : rightHandTarget.Get();
    if (leftHandTarget_rig && left) leftHandTarget_rig->SetPose(left->position(), left->rotation());
    if (rightHandTarget_rig && right) rightHandTarget_rig->SetPose(right->position(), right->rotation());
}

void BikerAnimationController::Knees(float dt) {
    const float maxLean = bikeController->bikeSettings.maxLeanAngle;
    const float r = maxLean > 0 ? std::abs(currentLeanAngle / maxLean) : 0.f;
    const float m = std::min(r, 1.f);
    const float share = std::clamp(dt * leanSpeed, 0.f, 1.f);
    if (leftLegHint_rig)
        leftLegHint_rig->SetLocalPosition(eng::LerpUnclamped(
            leftLegHint_rig->localPosition(), leftLegHint_InitalPos + eng::kRight * (-maxKneeOffset * r * m), share));
    if (rightLegHint_rig)
        rightLegHint_rig->SetLocalPosition(eng::LerpUnclamped(
            rightLegHint_rig->localPosition(), rightLegHint_InitalPos + eng::kRight * (maxKneeOffset * r * m), share));
}

// Runs every frame, even when not reversing; the steps show only while Legs picks the reverse
// targets. As it runs after Legs, the feet follow the previous frame's step.
void BikerAnimationController::ReverseSteps() {
    const float t = float(world().time().time) * reverseStepSpeed;
    // The foot lifts while the sine is positive, moving from +z to -z, and the clamp holds it at
    // rest height for the way back. With the defaults it rises 0.25 m and travels 0.5 m either
    // side of rest.
    auto step = [this](float phase) {
        return eng::Vec3(0, reverseStepHeight * std::clamp(std::sin(phase), 0.f, 1.f),
                         reverseStepDistance * std::cos(phase));
    };
    if (leftlegReverseTarget) leftlegReverseTarget->SetLocalPosition(leftlegReverseTargetInitialPos + step(t));
    // Half a cycle apart, so one foot is down while the other swings.
    if (rightlegReverseTarget) rightlegReverseTarget->SetLocalPosition(rightlegReverseTargetInitialPos + step(t + kPi));
}

// Both offsets are in the pose target's own frame, so they turn with the bike. If either transform
// is missing the rig target stays where it is.
void BikerAnimationController::Transition(eng::Transform* rig, eng::Transform* pose, eng::Vec3 positionOffset,
                                          eng::Vec3 rotationOffset, float dt) const {
    if (!rig || !pose) return;
    const float share = dt * transitionSpeed;
    // At transitionSpeed 5 a 0.02 s frame covers a tenth of the remaining distance, so the
    // approach slows as it nears the pose.
    rig->SetPosition(eng::Lerp(rig->position(), pose->TransformPoint(positionOffset), std::clamp(share, 0.f, 1.f)));
    rig->SetRotation(eng::Slerp(rig->rotation(), pose->rotation() * eng::Euler(rotationOffset), share));
}

}  // namespace Tulmen_Pro
