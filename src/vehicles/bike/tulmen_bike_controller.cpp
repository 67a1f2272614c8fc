/*
 * Turns wheel rays, controls and body velocity into the bike's pose, sounds and effects once a
 * frame. The rays come first: their hits give the ground plane, which gives the pose the Rotator
 * is eased to, and steering then turns the Rotator on top of that. The physics step shares these
 * members: it reads the hits, grounded flags and projected axes of the last frame and hands back
 * velocity, compression, brake and burnout flags. Creation spawns the marks and smoke, and
 * start-up measures the geometry that sets the ray lengths, so both must come before the first
 * frame.
 */
#include "vehicles/bike/tulmen_bike_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/bike/skidmark_controller.h"
#include "vehicles/bike/universal_camera_controller.h"

namespace Tulmen_Pro {
namespace {
eng::ComponentRegistration<TulmenBikeController> registration("TulmenBikeController");

constexpr float kDegPerRad = 57.29578f;
constexpr float kBottomedOutAlignRate = 50;  // 1/s: the Rotator snaps to the ground while bottomed out.
constexpr float kAirWheelReturnRate = 20;    // 1/s: a wheel in the air drops back to full extension.
constexpr float kLeanInputRate = 10;         // 1/s of the smoothed lean input.
constexpr float kWheelieCancelSlope = 20;    // Degrees of ground slope that end a wheelie.
constexpr float kNoSteer = 0.01f;            // Radians of steer below which the bike runs straight.
constexpr float kRevLimiterDrop = 0.2f;      // Pitch lost when revving standing hits the limiter.
constexpr float kPitchRate = 3;              // Pitch a second toward the gear's pitch.
constexpr float kVolumeStep = 0.01f;         // Engine volume a frame toward its target.
constexpr float kSlowSpeed = 1;              // m/s below which wheels do not slip but in a burnout.
constexpr float kSmokeSlip = 0.5f;
constexpr float kSkidSoundSlip = 0.1f;

/// The vector on the plane with that normal; unchanged for a near-zero normal.
eng::Vec3 OnPlane(eng::Vec3 v, eng::Vec3 normal) {
    // So short a normal gives no direction to project along. Squared lengths are compared, hence
    // the squared epsilon.
    if (eng::SqrLength(normal) <= eng::kEpsilon * eng::kEpsilon) return v;
    return eng::ProjectOnPlane(v, normal);
}

float RadiansToDegrees(float r) {
    return r * kDegPerRad;
}

}  // namespace

// Exposes settings and live state under string keys, and the two methods by name. The keys are
// separate from the member names, so renaming a member does not rename its key.
void TulmenBikeController::Describe(eng::Fields& f) {
    f("bikeInput", bikeInput);
    f("bikeReferences", bikeReferences);
    f("bikeGeometry", bikeGeometry);
    f("bikeSuspension", bikeSuspension);
    f("bikeSettings", bikeSettings);
    f("bikeCurves", bikeCurves);
    f("bikeAudio", bikeAudio);
    // The thresholds must rise: Gear() stops at the first one the speed has not passed, so with
    // 40, 80, 60 the 60 has no effect until 80 is passed.
    f("gearSpeeds", gearSpeeds, {.unit = "m/s", .min = 0});
    f("currentGear", currentGear, {.min = 0});
    f("cameraController", cameraController);
    f("bikeEvents", bikeEvents);
    f("maxFrontRaycastDistance", maxFrontRaycastDistance, {.unit = "m"});
    f("maxRearRaycastDistance", maxRearRaycastDistance, {.unit = "m"});
    f("wheelbase", wheelbase, {.unit = "m"});
    f("snapDistance", snapDistance, {.unit = "m"});
    f("groundNormal", groundNormal);
    f("projectedBikeForward", projectedBikeForward);
    f("projectedBikeUp", projectedBikeUp);
    f("bikeIsGrounded", bikeIsGrounded);
    f("frontWheelIsGrounded", frontWheelIsGrounded);
    f("rearWheelIsGrounded", rearWheelIsGrounded);
    f("isDoingWheelie", isDoingWheelie);
    f("canAccelerate", canAccelerate);
    f("compression_f", compression_f);
    f("compression_r", compression_r);
    f("compression_Total", compression_Total);
    f("localBikeVelocity", localBikeVelocity, {.unit = "m/s"});
    f("CurrentSteerInput", CurrentSteerInput, {.min = -1, .max = 1});
    f("isApplyingBrake", isApplyingBrake);
    f("isApplyingHandBrake", isApplyingHandBrake);
    f("currentSteerAngle", currentSteerAngle, {.unit = "deg"});
    f("isDoingBurnout", isDoingBurnout);
    f("isBournoutRotating", isBournoutRotating);
    f("currentLeanAngle", currentLeanAngle, {.unit = "deg"});
    f("currentGearTemp", currentGearTemp);
    f("TotalSlip_frontWheel", TotalSlip_frontWheel);
    f("TotalSlip_rearWheel", TotalSlip_rearWheel);
    f("skidmarkIndexFront", skidmarkIndexFront);
    f("skidmarkIndexRear", skidmarkIndexRear);
    f.Method("StartBike", &TulmenBikeController::StartBike);
    f.Method("StopBike", &TulmenBikeController::StopBike);
}

// Both effects are optional. A missing prefab or component leaves its reference empty, and
// SkidMarks() or TireSmoke() then returns at once. The smoke half leaves early when it has no
// prefab, so work that every bike needs belongs above it.
void TulmenBikeController::OnCreate() {
    eng::ContentLibrary* content = eng::ContentLibrary::Of(world());
    const BikeReferences& r = bikeReferences;
    if (r.skidmarksPrefab.empty()) {
        eng::log::Warning("No Skidmarks Prefab has been assigned");
    } else if (eng::Object* copy = content ? content->Instantiate(r.skidmarksPrefab) : nullptr) {
        // No parent is passed, unlike for the smoke below: the ribbon holds world coordinates and
        // must not ride along with the bike.
        skidmarkController.Reset(copy->GetInChildren<SkidmarkController>(true));
        if (!skidmarkController) eng::log::Warning("No Skidmarks Controller found in the prefab");
    }
    if (r.tireSmokePrefab.empty()) {
        eng::log::Warning("No Tire Smoke Prefab has been assigned");
        return;
    }
    eng::Object* wheel = r.RearWheel ? &r.RearWheel->object() : &object();
    eng::Object* smoke = content ? content->Instantiate(r.tireSmokePrefab, wheel) : nullptr;
    if (!smoke) return;
    smoke->transform().SetLocalPosition({0, bikeGeometry.RearWheelRadius, 0});
    tireSmoke_ps.Reset(smoke->GetInChildren<eng::ParticleSystem>(true));
    // Held off until TireSmoke() sees enough slip at the rear wheel.
    if (tireSmoke_ps)
        tireSmoke_ps->Stop();
    else
        eng::log::Warning("No ParticleSystem found in the Tire Smoke prefab");
}

void TulmenBikeController::OnEnable() {
    if (eng::AudioSource* engine = bikeAudio.engineSound.Get())
        if (!engine->isPlaying()) engine->Play();
}

// Input is only stored, so without this reset a throttle held at the moment of disabling would
// still be applied once the bike is enabled again.
void TulmenBikeController::OnDisable() {
    provideInput(0, 0, 0, 0, 0, 0);
    // A parked bike is silent; its pitch has already wound down.
    if (eng::AudioSource* engine = bikeAudio.engineSound.Get()) engine->Stop();
    if (eng::AudioSource* skid = bikeAudio.SkidSound.Get()) skid->Stop();
    if (tireSmoke_ps) tireSmoke_ps->Stop();
}

// Takes its measurements from the current positions of the wheels and the Rotator, so the bike
// must still be in its rest pose here.
void TulmenBikeController::OnStart() {
    const BikeReferences& r = bikeReferences;
    const BikeGeometry& g = bikeGeometry;
    // OnFixedStep() adds bikeSettings.gravity itself; with the body's own gravity left on, the
    // bike would be pulled down twice.
    if (r.BikeRb) r.BikeRb->useGravity = false;
    wasGrounded = bikeIsGrounded;
    // One radius from the ray's start down to the wheel centre at full extension, then the
    // centre's distance to flat ground along an axis tilted by the angle. Radius 0.3 m at 25
    // degrees gives 0.3 + 0.3 / 0.906 = 0.631 m. The angle must stay below 90 degrees, where the
    // cosine reaches zero.
    maxFrontRaycastDistance = g.FrontWheelRadius + g.FrontWheelRadius / std::cos(glm::radians(g.FrontWheelAngle));
    maxRearRaycastDistance = g.RearWheelRadius + g.RearWheelRadius / std::cos(glm::radians(g.RearWheelAngle));
    // Stays 0 unless both meshes are set, and Turning() then leaves the heading alone on the
    // ground.
    if (r.FrontWheel && r.RearWheel) wheelbase = eng::Distance(r.FrontWheel->position(), r.RearWheel->position());
    if (r.Rotator) {
        projectedBikeForward = r.Rotator->forward();
        projectedBikeUp = r.Rotator->up();
        // This angle has no sign, and AlignRotator() raises the front by it, so the wheel line at
        // rest is taken to lie at or below the Rotator's forward.
        if (r.FrontWheelParent && r.RearWheelParent)
            projectedForwardOffsetAngle = eng::Angle(
                r.Rotator->forward(), eng::Normalized(r.FrontWheelParent->position() - r.RearWheelParent->position()));
    }
    // Both wheels lay their marks through this one controller, so the front wheel's strip gets the
    // rear's width too.
    if (skidmarkController) skidmarkController->SkidmarkWidth = g.RearWheelWidth;
}

// The values hold until the next call. Accelerate and Reverse scale their accelerations; the other
// four are just compared with zero, so 0.1 acts like 1.
void TulmenBikeController::provideInput(float accelerate, float reverse, float handBrake, float steerLeft,
                                        float steerRight, float wheelie) {
    bikeInput.Accelerate = accelerate;
    bikeInput.Reverse = reverse;
    bikeInput.HandBrake = handBrake;
    bikeInput.SteeringLeft = steerLeft;
    bikeInput.SteeringRight = steerRight;
    bikeInput.Wheelie = wheelie;
}

void TulmenBikeController::StartBike() {
    canAccelerate = true;
    if (eng::AudioSource* engine = bikeAudio.engineSound.Get())
        if (!engine->isPlaying()) engine->Play();
}

void TulmenBikeController::StopBike() {
    canAccelerate = false;
    if (eng::AudioSource* engine = bikeAudio.engineSound.Get()) engine->Stop();
}

eng::AudioSource* TulmenBikeController::EngineSound() {
    return bikeAudio.engineSound.Get();
}

// A component of another type, or null, casts to null, so the reference does not keep the previous
// camera.
void TulmenBikeController::SetCameraController(eng::Component* camera) {
    cameraController.Reset(dynamic_cast<UniversalCameraController*>(camera));
}

// Counts sideways and vertical motion as well, and has no sign; ForwardSpeed() is the signed part
// along the Rotator. Both date from the last physics step.
float TulmenBikeController::Speed() const {
    return eng::Length(localBikeVelocity);
}

// Pairs the wheel's settings with pointers to this controller's own result members, so
// PlaceWheel() can serve both wheels and write straight into the shared state.
TulmenBikeController::Wheel TulmenBikeController::FrontWheelOf() {
    return {bikeReferences.FrontWheelParent.Get(),
            bikeReferences.FrontWheel.Get(),
            bikeGeometry.FrontWheelRadius,
            bikeGeometry.FrontWheelAngle,
            maxFrontRaycastDistance,
            &frontWheelHit,
            &frontWheelIsGrounded,
            &groundNormal_front};
}

TulmenBikeController::Wheel TulmenBikeController::RearWheelOf() {
    return {bikeReferences.RearWheelParent.Get(),
            bikeReferences.RearWheel.Get(),
            bikeGeometry.RearWheelRadius,
            bikeGeometry.RearWheelAngle,
            maxRearRaycastDistance,
            &rearWheelHit,
            &rearWheelIsGrounded,
            &groundNormal_rear};
}

// The order matters. SurfaceParameters() needs both rays, and AlignRotator() needs its axes.
// Handlebar() sets the steer angle that Turning() uses in the same frame. WheelSlips() must
// precede the marks, smoke and sound, which read its totals.
void TulmenBikeController::OnUpdate() {
    const BikeReferences& r = bikeReferences;
    // The steps below dereference the Rotator without a check of their own and rely on this one.
    if (!r.Rotator) return;
    const float dt = world().time().deltaTime;
    PlaceWheel(FrontWheelOf(), dt);
    PlaceWheel(RearWheelOf(), dt);
    SurfaceParameters();
    AlignRotator(dt);
    const bool left = bikeInput.SteeringLeft > 0, right = bikeInput.SteeringRight > 0;
    // Left and right held together cancel out, the same as neither.
    CurrentSteerInput = left == right ? 0 : (left ? -1 : 1);
    Handlebar(CurrentSteerInput, dt);
    Turning(float(CurrentSteerInput), dt);
    // Returning upright is allowed in the air too. With canLeanInAir off, steering in the air
    // skips the call, so the lean stays as it was at that moment.
    if (CurrentSteerInput == 0)
        Leaning(0, dt);
    else if (bikeIsGrounded || bikeSettings.canLeanInAir)
        Leaning(float(CurrentSteerInput), dt);
    BurnoutRotation(dt);
    Wheelie(dt);
    WheelSpin(dt);
    EngineSound(dt);
    WheelSlips();
    SkidMarks();
    TireSmoke();
    SkidSound();
}

// Finds the ground under one wheel, stores hit, grounded flag and normal, and moves the mesh along
// its parent's axis to sit on the surface. Without a parent the wheel's results stay unchanged.
void TulmenBikeController::PlaceWheel(const Wheel& w, float dt) {
    if (!w.parent) return;
    eng::Physics* physics = world().module<eng::Physics>();
    // Starting one radius above the parent lets the ray still meet the surface when the ground has
    // risen past the wheel's centre.
    const eng::Vec3 origin = w.parent->position() + w.parent->up() * w.radius;
    eng::RaycastHit hit;
    const bool found = physics && physics->Raycast(origin, -w.parent->up(), hit, w.rayLength,
                                                   bikeSettings.drivableLayerMask, eng::QueryTriggers::Ignore);
    *w.hit = hit;
    *w.grounded = found;
    if (found) {
        // This is the ray length minus the hit distance, so it is zero at full extension. With
        // radius 0.3 m and angle 0 the ray is 0.6 m long; a hit at 0.5 m raises the wheel by 0.1
        // m.
        if (w.mesh)
            w.mesh->SetLocalPosition({0, w.radius + w.radius / std::cos(glm::radians(w.angle)) - hit.distance, 0});
        *w.normal = hit.normal;
    } else {
        // Clamping the share at 1 keeps a frame longer than 0.05 s from carrying the wheel past
        // its rest position. At 0.02 s it covers 40% of what is left.
        if (w.mesh)
            w.mesh->SetLocalPosition(
                eng::Lerp(w.mesh->localPosition(), eng::Vec3(0), std::clamp(dt * kAirWheelReturnRate, 0.f, 1.f)));
        *w.normal = eng::kUp;
    }
}

// Derives the forward and up that the Rotator should take. The three cases below are ordered: the
// wheelie overrides what the grounded case has just set, and the airborne case excludes both.
void TulmenBikeController::SurfaceParameters() {
    const BikeReferences& r = bikeReferences;
    eng::Transform& rotator = *r.Rotator;
    bikeIsGrounded = frontWheelIsGrounded || rearWheelIsGrounded;
    if (frontWheelIsGrounded && rearWheelIsGrounded)
        groundNormal = eng::Normalized(groundNormal_front + groundNormal_rear);
    else if (frontWheelIsGrounded)
        groundNormal = groundNormal_front;
    else if (rearWheelIsGrounded)
        groundNormal = groundNormal_rear;
    else
        groundNormal = eng::kUp;

    if (bikeIsGrounded) {
        if (r.FrontWheel && r.RearWheel)
            projectedBikeForward = eng::Normalized(
                OnPlane(eng::Normalized(r.FrontWheel->position() - r.RearWheel->position()), rotator.right()));
        // Taking the Rotator's right in the horizontal, then removing that direction from the
        // ground normal, drops the slope across the bike. It pitches with a hill but does not roll
        // with a bank; the last projection makes up square to forward.
        const eng::Vec3 side = eng::Normalized(OnPlane(rotator.right(), eng::kUp));
        projectedBikeUp = eng::Normalized(OnPlane(eng::Normalized(OnPlane(groundNormal, side)), projectedBikeForward));
    }
    // The lift is shown by the WheelieTransform alone, so here the heading is flattened and up is
    // the world's. Following the wheel line as well would pitch the bike a second time.
    if (rearWheelIsGrounded && isDoingWheelie) {
        projectedBikeForward = eng::Normalized(eng::Flat(rotator.forward()));
        projectedBikeUp = eng::kUp;
    }
    if (!bikeIsGrounded) {
        // With neither wheel on the ground groundNormal is world up, so the bike levels out while
        // it flies.
        projectedBikeForward = eng::Normalized(OnPlane(rotator.forward(), groundNormal));
        projectedBikeUp = groundNormal;
    }
    // Raised on a change, not while a state lasts. Both flags start out false, so a bike standing
    // on the ground raises OnGrounded in its first frame.
    if (bikeIsGrounded != wasGrounded) {
        if (bikeIsGrounded)
            bikeEvents.OnGrounded.Raise();
        else
            bikeEvents.OnTakeOff.Raise();
    }
    wasGrounded = bikeIsGrounded;
}

void TulmenBikeController::AlignRotator(float dt) {
    eng::Transform& rotator = *bikeReferences.Rotator;
    // A zero vector gives no heading to look along; the Rotator keeps its rotation.
    if (projectedBikeForward == eng::Vec3(0)) return;
    // Puts the front back up by the angle measured at start, so that the line through the wheels,
    // not the Rotator's forward, ends up along the ground.
    const eng::Vec3 forward = eng::AngleAxis(projectedForwardOffsetAngle, -rotator.right()) * projectedBikeForward;
    const eng::Quat target = eng::LookRotation(forward, projectedBikeUp);
    float rate = bikeIsGrounded ? bikeSettings.alignRotatorSpeed_Ground : bikeSettings.alignRotatorSpeed_Air;
    // Replaces the air or ground rate: at 0.016 s a frame it covers 0.8 of the remaining turn.
    if (compression_Total > bikeSuspension.MaxCompression) rate = kBottomedOutAlignRate;
    rotator.SetRotation(eng::Slerp(rotator.rotation(), target, rate * dt));
}

void TulmenBikeController::Handlebar(int direction, float dt) {
    const BikeSettings& s = bikeSettings;
    // Set before the check for a handlebar, since Turning() needs this angle even on a bike
    // without that transform.
    currentSteerAngle = s.maxTurnAngle * bikeCurves.SteeringCurve.Evaluate(std::abs(ForwardSpeed()) / s.maxSpeed);
    float yaw = currentSteerAngle * float(direction);
    // Full opposite lock while the hand brake is held, for show: with a 30 degree limit, steering
    // right turns the bar to -30. currentSteerAngle is untouched, so the bike still turns right.
    if (bikeInput.HandBrake > 0) yaw = -s.maxTurnAngle * float(direction);
    eng::Transform* bar = bikeReferences.BikeSteering.Get();
    if (!bar) return;
    // Taken once, before the first write below. Read any later, it would already contain some
    // steering.
    if (!handlebarRestTaken_) {
        handlebarRest_ = bar->localRotation();
        handlebarRestTaken_ = true;
    }
    // With the rest rotation on the left, the yaw turns about the bar's own raked axis and not its
    // parent's vertical.
    const eng::Quat target = handlebarRest_ * eng::AngleAxis(yaw, eng::kUp);
    bar->SetLocalRotation(eng::Slerp(bar->localRotation(), target, dt * s.steeringAnimationSpeed));
}

// Yaws like a bicycle: the radius is wheelbase / tan(steer) and the yaw rate is speed / radius. A
// 1.4 m wheelbase at 10 degrees gives 7.94 m; at 10 m/s that is 1.26 rad/s, or about 1.44 degrees
// in 0.02 s. Rolling backwards makes the speed negative and reverses the yaw.
void TulmenBikeController::Turning(float steer, float dt) {
    const BikeSettings& s = bikeSettings;
    if (s.useLerpTurning) steer = eng::MoveTowards(steerSmoother, steer, dt * s.turnLerpSpeed);
    steerSmoother = steer;
    eng::Transform& rotator = *bikeReferences.Rotator;
    if (bikeIsGrounded) {
        const float steerRadians = glm::radians(steer * currentSteerAngle);
        // Close to straight the tangent nears zero and the radius would grow without bound. 0.01
        // rad is about 0.57 degrees.
        if (std::abs(steerRadians) < kNoSteer || wheelbase <= 0) return;
        const float factor = bikeInput.HandBrake > 0 ? s.driftTurnFactor : 1;
        const float radius = wheelbase / std::tan(steerRadians);
        const float yaw = RadiansToDegrees(factor * ForwardSpeed() / radius * dt);
        rotator.SetRotation(eng::AngleAxis(yaw, projectedBikeUp) * rotator.rotation());
    } else if (s.canSteerInAir) {
        // Without wheels on the ground, speed and wheelbase play no part; the rate is the setting
        // times the smoothed input.
        rotator.SetRotation(eng::AngleAxis(steerSmoother * dt * s.turnSpeedInAir, eng::kUp) * rotator.rotation());
    }
}

void TulmenBikeController::Leaning(float direction, float dt) {
    const BikeSettings& s = bikeSettings;
    // At 10 a second the input goes from upright to full in 0.1 s; the slower easing of the
    // transform comes on top.
    leanSmoother = eng::MoveTowards(leanSmoother, direction, dt * kLeanInputRate);
    const float lean = -leanSmoother * s.maxLeanAngle * bikeCurves.LeanCurve.Evaluate(Speed() / s.maxSpeed);
    if (eng::Transform* leanT = bikeReferences.LeanTransform.Get())
        leanT->SetLocalRotation(
            eng::Slerp(leanT->localRotation(), eng::AngleAxis(lean, eng::kForward), dt * s.leaningAnimationSpeed));
    // This is the angle being aimed for; the LeanTransform may still be on its way there.
    currentLeanAngle = lean;
}

void TulmenBikeController::BurnoutRotation(float dt) {
    if (!isBournoutRotating) return;
    const float step = world().time().fixedDeltaTime;
    // Burnout() gives rotationAmount in degrees per physics step, and dt / step converts it to
    // this frame. A speed of 90 with a 0.02 s step makes 1.8; a 0.01 s frame turns half of that,
    // 0.9 degrees, at full burnoutLerp.
    const float degrees = (dt / step) * burnoutLerp * rotationDirection * rotationAmount;
    eng::Transform& rotator = *bikeReferences.Rotator;
    rotator.SetRotation(eng::AngleAxis(degrees, eng::kUp) * rotator.rotation());
}

// The wheelie is latched: it starts with the input and a grounded rear wheel, and ends when the
// input is released and the front wheel is down. In between, a released wheelie stays flagged
// while its pitch returns to zero.
void TulmenBikeController::Wheelie(float dt) {
    const BikeSettings& s = bikeSettings;
    if (bikeInput.Wheelie > 0 && rearWheelIsGrounded) isDoingWheelie = true;
    if (bikeInput.Wheelie <= 0 && frontWheelIsGrounded) isDoingWheelie = false;
    bool cancelled = false;
    // One steep normal out of the three is enough. A wheel in the air reports world up and so
    // cannot end the wheelie.
    for (eng::Vec3 normal : {groundNormal_rear, groundNormal_front, groundNormal})
        if (eng::Angle(normal, eng::kUp) > kWheelieCancelSlope) {
            // Set in a frame where the slope ends a wheelie, and selects the faster ground
            // alignment rate for bringing the front down.
            cancelled = isDoingWheelie;
            isDoingWheelie = false;
            break;
        }
    eng::Transform* wheelieT = bikeReferences.WheelieTransform.Get();
    if (!wheelieT) return;
    float target = 0;
    float rate = s.wheelieAnimationSpeed;
    if (isDoingWheelie)
        target = bikeInput.Wheelie > 0 ? -s.maxWheelieAngle : 0;
    else if (cancelled)
        rate = s.alignRotatorSpeed_Ground;
    wheeliePitch_ = eng::LerpAngle(wheeliePitch_, target, std::clamp(dt * rate, 0.f, 1.f));
    wheelieT->SetLocalRotation(eng::AngleAxis(wheeliePitch_, eng::kRight));
}

void TulmenBikeController::WheelSpin(float dt) {
    const BikeReferences& r = bikeReferences;
    const BikeGeometry& g = bikeGeometry;
    const float v = ForwardSpeed();
    // Speed / radius is the roll in radians a second: 10 m/s on a 0.3 m wheel is 33.3 rad/s, about
    // 38 degrees in 0.02 s. The brake holds both wheels still, the hand brake just the rear.
    if (!isApplyingBrake) frontSpin_ += RadiansToDegrees(v / g.FrontWheelRadius * dt);
    if (!isApplyingBrake && !isApplyingHandBrake) {
        if (isDoingBurnout && std::abs(v) < kSlowSpeed)
            rearSpin_ += RadiansToDegrees(bikeSettings.maxSpeed / g.RearWheelRadius * dt);
        else
            rearSpin_ += RadiansToDegrees(v / g.RearWheelRadius * dt);
    }
    // Wrapping keeps the angles small, so a long ride does not wear away their float precision.
    frontSpin_ = eng::Repeat(frontSpin_, 360);
    rearSpin_ = eng::Repeat(rearSpin_, 360);
    if (r.FrontWheel) r.FrontWheel->SetLocalRotation(eng::AngleAxis(frontSpin_, eng::kRight));
    if (r.RearWheel) r.RearWheel->SetLocalRotation(eng::AngleAxis(rearSpin_, eng::kRight));
}

void TulmenBikeController::EngineSound(float dt) {
    eng::AudioSource* engine = bikeAudio.engineSound.Get();
    if (!engine) return;
    const BikeAudio& a = bikeAudio;
    const float speed = Speed();
    const int gears = int(gearSpeeds.size());
    float ratio = 0;
    // Beyond the last threshold there is no next one to aim for, so the pitch follows the top
    // speed. The same branch covers an empty list, which must not be indexed.
    if (currentGear == gears || gears == 0) {
        ratio = std::clamp(speed / bikeSettings.maxSpeed, 0.f, 1.f);
    } else {
        // The pitch climbs toward the current gear's threshold and falls back when the gear goes
        // up. With thresholds 40 and 80, gear 1 at 40 m/s has a ratio of 0.5.
        const int threshold = gearSpeeds[size_t(std::clamp(currentGear, 0, gears - 1))];
        ratio = threshold > 0 ? std::clamp(speed / float(threshold), 0.f, 1.f) : 1.f;
    }
    // In the air the pitch stays at its last value.
    if (bikeIsGrounded) {
        if (bikeInput.Accelerate > 0 && speed < 5 && (isDoingBurnout || bikeInput.HandBrake > 0)) {
            engine->pitch = eng::MoveTowards(engine->pitch, a.maxPitch, dt);
            // Within 0.05 of the top the pitch drops by 0.2 and climbs again at 1 a second, which
            // makes the engine bounce off its limiter.
            if (engine->pitch > a.maxPitch - 0.05f) engine->pitch -= kRevLimiterDrop;
        } else {
            engine->pitch =
                eng::MoveTowards(engine->pitch, a.minPitch + (a.maxPitch - a.minPitch) * ratio, kPitchRate * dt);
        }
    }
    const bool throttle = bikeInput.Accelerate > 0 || bikeInput.Reverse > 0;
    // The step is per frame, not scaled by dt: from 0.5 to 1 takes 50 frames. It also brings the
    // volume back after a gear shift has cut it.
    engine->volume = eng::MoveTowards(engine->volume, throttle ? 1.f : 0.5f, kVolumeStep);
}

void TulmenBikeController::WheelSlips() {
    if (isApplyingBrake) {
        forwardSlip_frontWheel = 1;
        forwardSlip_rearWheel = 1;
    } else if (isApplyingHandBrake) {
        forwardSlip_frontWheel = 0;
        forwardSlip_rearWheel = 1;
    } else {
        forwardSlip_frontWheel = 0;
        forwardSlip_rearWheel = isDoingBurnout ? 1.f : 0.f;
    }
    const BikeReferences& r = bikeReferences;
    // Speed of the body at the wheel along its axle, as a signed share of top speed: 5 m/s
    // sideways with a maximum of 50 gives 0.1. Less than 0.01 m/s counts as none.
    auto sideSlip = [&](eng::Transform* parent) {
        if (!parent || !r.BikeRb) return 0.f;
        const eng::Vec3 axis = eng::Normalized(OnPlane(parent->right(), projectedBikeUp));
        const float slip = eng::Dot(r.BikeRb->GetPointVelocity(parent->position()), axis);
        return std::abs(slip) < 0.01f ? 0.f : slip / bikeSettings.maxSpeed;
    };
    sideSlip_frontWheel = sideSlip(r.FrontWheelParent.Get());
    sideSlip_rearWheel = sideSlip(r.RearWheelParent.Get());
    const bool moving = Speed() >= kSlowSpeed;
    TotalSlip_frontWheel = moving ? std::abs((forwardSlip_frontWheel + sideSlip_frontWheel) / 2) : 0.f;
    TotalSlip_rearWheel = moving || isDoingBurnout ? std::abs((forwardSlip_rearWheel + sideSlip_rearWheel) / 2) : 0.f;
    // The brake flags and side speed can still be set in flight, so the totals are cleared last.
    if (!bikeIsGrounded) {
        TotalSlip_frontWheel = 0;
        TotalSlip_rearWheel = 0;
    }
}

// Feeds each wheel's returned index into its next call, which is how sections join into a strip.
// Resetting to -1 in the air keeps a landing from being joined to the take-off point.
void TulmenBikeController::SkidMarks() {
    SkidmarkController* marks = skidmarkController.Get();
    if (!marks) return;
    if (frontWheelIsGrounded)
        skidmarkIndexFront =
            marks->AddSkidMark(frontWheelHit.point, groundNormal_front, TotalSlip_frontWheel, skidmarkIndexFront);
    else
        skidmarkIndexFront = -1;
    if (rearWheelIsGrounded)
        skidmarkIndexRear =
            marks->AddSkidMark(rearWheelHit.point, groundNormal_rear, TotalSlip_rearWheel, skidmarkIndexRear);
    else
        skidmarkIndexRear = -1;
}

void TulmenBikeController::TireSmoke() {
    eng::ParticleSystem* smoke = tireSmoke_ps.Get();
    if (!smoke) return;
    if (TotalSlip_rearWheel > kSmokeSlip) {
        if (!smoke->isPlaying()) smoke->Play();
    } else if (smoke->isPlaying()) {
        smoke->Stop();
    }
}

void TulmenBikeController::SkidSound() {
    eng::AudioSource* skid = bikeAudio.SkidSound.Get();
    if (!skid) return;
    // One source serves both wheels, so the stronger slip decides whether it plays and how loud.
    const float slip = std::max(TotalSlip_frontWheel, TotalSlip_rearWheel);
    if (slip < kSkidSoundSlip) {
        if (skid->isPlaying()) skid->Stop();
        return;
    }
    skid->volume = slip;
    if (!skid->isPlaying()) skid->Play();
}

}  // namespace Tulmen_Pro
