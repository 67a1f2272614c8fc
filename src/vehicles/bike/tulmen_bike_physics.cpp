// The bike controller's physics step: suspension, friction, drive, burnout and gears, all as accelerations on the
// body, which carries no gravity of its own.

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/bike/tulmen_bike_controller.h"

namespace Tulmen_Pro {
namespace {

constexpr float kDampedCompression = 0.05f;  // Below this the damper does nothing.
constexpr float kSnapVelocityShare = 0.8f;   // Of the velocity along up removed by a snap out of the ground.
constexpr float kGearShiftSeconds = 0.3f;
constexpr float kShiftVolume = 0.5f;
constexpr float kBurnoutTurnSpeed = 1;  // m/s below which a burnout with steering spins the bike.

// Same rule as the frame half's helper: a near-zero normal returns the vector unchanged.
eng::Vec3 OnPlane(eng::Vec3 v, eng::Vec3 normal) {
    if (eng::SqrLength(normal) <= eng::kEpsilon * eng::kEpsilon) return v;
    return eng::ProjectOnPlane(v, normal);
}

}  // namespace

// The local velocity comes first because Speed() and ForwardSpeed() read it in the later steps.
// Compression must be known before the suspension force. Burnout() follows the drive so that its
// brake flag is the one that stands. Wheel hits and grounded flags are those of the last frame.
void TulmenBikeController::OnFixedStep() {
    eng::RigidBody* body = bikeReferences.BikeRb.Get();
    eng::Transform* rotator = bikeReferences.Rotator.Get();
    if (!body || !rotator) return;
    const float step = world().time().deltaTime;
    localBikeVelocity = rotator->InverseTransformDirection(body->velocity());
    Accelerate(eng::Vec3(0, -bikeSettings.gravity, 0));
    SuspensionParameters();
    SuspensionForce(step);
    SideFriction(step);
    DriveAndReverse(step);
    Burnout(step);
    Gear();
}

// Acceleration mode leaves the body's mass out, so changing the mass does not change how these
// settings feel.
void TulmenBikeController::Accelerate(eng::Vec3 acceleration) {
    if (eng::RigidBody* body = bikeReferences.BikeRb.Get()) body->AddForce(acceleration, eng::ForceMode::Acceleration);
}

void TulmenBikeController::SuspensionParameters() {
    const BikeGeometry& g = bikeGeometry;
    // Share of the ray taken up by the ground: a 0.6 m ray that hits at 0.45 m gives 0.25. A wheel
    // in the air counts as 0, so one grounded wheel yields half its compression as the total.
    auto compression = [](bool grounded, float length, const eng::RaycastHit& hit) {
        return grounded && length > 0 ? std::clamp((length - hit.distance) / length, 0.f, 1.f) : 0.f;
    };
    compression_f = compression(frontWheelIsGrounded, maxFrontRaycastDistance, frontWheelHit);
    compression_r = compression(rearWheelIsGrounded, maxRearRaycastDistance, rearWheelHit);
    compression_Total = std::clamp((compression_f + compression_r) / 2, 0.f, 1.f);
    const float cosFront = std::cos(glm::radians(g.FrontWheelAngle));
    const float cosRear = std::cos(glm::radians(g.RearWheelAngle));
    compressionForSnap = (compression_f * cosFront + compression_r * cosRear) / 2;
    // Average vertical ray length times the excess over the limit. Two upright 0.6 m rays at 0.7
    // with a limit of 0.6 give 0.06 m; below the limit the result is negative and goes unused.
    snapDistance = (cosFront * maxFrontRaycastDistance + cosRear * maxRearRaycastDistance) / 2 *
                   (compressionForSnap - bikeSuspension.MaxCompression);
}

void TulmenBikeController::SuspensionForce(float step) {
    const BikeReferences& r = bikeReferences;
    const BikeSuspension& s = bikeSuspension;
    eng::RigidBody& body = *r.BikeRb;
    if (!bikeIsGrounded) return;
    eng::Vec3 base = eng::kUp;
    // With just the front wheel down, the push is along world up.
    if (rearWheelIsGrounded) base = frontWheelIsGrounded ? groundNormal : rearWheelHit.normal;
    eng::Vec3 wheelLine = r.Rotator->forward();
    if (r.FrontWheelParent && r.RearWheelParent)
        wheelLine = eng::Normalized(r.FrontWheelParent->position() - r.RearWheelParent->position());
    // World up while the Rotator and the body agree on up, world down when they point apart.
    const eng::Vec3 upReference = eng::Normalized(eng::kUp * eng::Dot(r.Rotator->up(), transform().up()));
    const eng::Vec3 side = eng::Normalized(eng::Cross(wheelLine, upReference));
    // Removing the sideways part keeps the suspension from pushing the bike down a cross slope.
    const eng::Vec3 direction = eng::Normalized(OnPlane(base, side));

    const float v = eng::Dot(body.velocity(), direction);
    const float spring = s.SpringForce * (compression_Total - compression_Total * s.groundStickFactor);
    // Damping stronger than |v| / step would reverse the velocity within one step and make the
    // bike jitter. The result may exceed the spring, so a fast rebound is pulled back down.
    float damping = std::clamp(v * s.DamperForce, -std::abs(v) / step, std::abs(v) / step);
    if (compression_Total < kDampedCompression) damping = 0;
    eng::Vec3 force = direction * (spring - damping);

    // The flag allows one lift per bottoming out. Hits are refreshed once a frame, so several
    // physics steps can see the same compression and would otherwise lift the body again and
    // again.
    if (compressionForSnap > s.MaxCompression && !bikeSnappedToGround) {
        body.transform().SetPosition(body.transform().position() + projectedBikeUp * snapDistance);
        const eng::Vec3 velocity = body.velocity();
        // Takes out 80% of the motion along up: falling at 5 m/s becomes 1 m/s.
        body.SetVelocity(velocity - projectedBikeUp * eng::Dot(velocity, projectedBikeUp) * kSnapVelocityShare);
        bikeSnappedToGround = true;
    } else if (compressionForSnap <= s.MaxCompression) {
        bikeSnappedToGround = false;
    }
    if (r.LeanTransform) {
        // Euler angles may come as 0 to 360, so a roll of 350 must be read as 10 degrees. At 60
        // degrees the cosine halves the suspension force.
        const float roll = std::abs(eng::DeltaAngle(0, r.LeanTransform->localEulerAngles().z));
        force *= std::cos(glm::radians(roll));
    }
    Accelerate(force);
}

void TulmenBikeController::SideFriction(float step) {
    // A spinning burnout sets the sideways velocity itself, and friction would cancel it.
    if (!bikeIsGrounded || isBournoutRotating) return;
    const BikeSettings& s = bikeSettings;
    const float sideSpeed = localBikeVelocity.x;
    // Removes a share of the side speed in one step: 2 m/s with coefficient 0.5, curve 1 and a
    // 0.02 s step gives -50 m/s², which takes off 1 m/s.
    float a = -(sideSpeed * s.frictionCoefficient) / step *
              bikeCurves.FrictionCurve.Evaluate(std::abs(sideSpeed / s.maxSpeed));
    if (bikeInput.HandBrake > 0) a *= s.driftFrictionFactor;
    Accelerate(bikeReferences.Rotator->right() * a);
}

void TulmenBikeController::DriveAndReverse(float step) {
    // While canAccelerate is off, as during a gear shift, the braking and rolling resistance here
    // are skipped as well.
    if (!bikeIsGrounded || !canAccelerate || isDoingBurnout) return;
    const BikeSettings& s = bikeSettings;
    const float v = ForwardSpeed();
    const float speed = Speed();
    float a = 0;
    if (bikeInput.HandBrake > 0) {
        a = v >= 0 ? -s.handBrakeDeceleration : s.handBrakeDeceleration;
        isApplyingHandBrake = true;
    } else {
        isApplyingHandBrake = false;
        if (bikeInput.Accelerate > 0) {
            // Throttle while rolling backwards brakes first. Going forwards, the cap lands on top
            // speed exactly: 49.9 m/s with a maximum of 50 and a 0.02 s step allows 5 m/s². Above
            // top speed it turns negative and slows the bike.
            if (v >= 0)
                a = std::min(
                    bikeInput.Accelerate * s.acceleration * bikeCurves.AccelerationCurve.Evaluate(speed / s.maxSpeed),
                    (s.maxSpeed - v) / step);
            else
                a = s.deceleration;
            isApplyingBrake = v < 0;
        } else if (bikeInput.Reverse > 0) {
            // Mirror image of the throttle: Reverse brakes while the bike rolls forwards or
            // stands, then drives it back. The bound in the second case stops it at
            // reverseMaxSpeed.
            if (v >= 0)
                a = -s.deceleration;
            else
                a = std::max(-s.reverseAcceleration * bikeInput.Reverse *
                                 bikeCurves.ReverseAccelerationCurve.Evaluate(speed / s.reverseMaxSpeed),
                             -(v + s.reverseMaxSpeed) / step);
            isApplyingBrake = v >= 0;
        } else {
            Resistance(s.rollingResistance, v);
            isApplyingBrake = false;
        }
    }
    // The hand brake stops the bike; it never pushes it backwards.
    if (bikeInput.HandBrake > 0) a = std::clamp(a, -std::abs(v / step), std::abs(v / step));
    Accelerate(OnPlane(projectedBikeForward, groundNormal) * a);
}

void TulmenBikeController::Resistance(float k, float forwardSpeed) {
    const eng::Vec3 along = OnPlane(projectedBikeForward, groundNormal) * (forwardSpeed >= 0 ? -k : k);
    // Below 1 m/s the force shrinks with the speed, so it fades out and does not push the bike
    // back and forth around zero.
    Accelerate(eng::ClampLength(along, k * std::abs(forwardSpeed)));
}

void TulmenBikeController::Burnout(float step) {
    const BikeInput& in = bikeInput;
    const bool throttleAndBrake = in.Accelerate > 0 && in.Reverse > 0;
    isDoingBurnout = throttleAndBrake && frontWheelIsGrounded && rearWheelIsGrounded;
    isBournoutRotating =
        throttleAndBrake && (in.SteeringLeft > 0 || in.SteeringRight > 0) && Speed() < kBurnoutTurnSpeed;
    if (!isDoingBurnout) return;
    Resistance(bikeSettings.deceleration, ForwardSpeed());
    // Overrides what the drive step left, so WheelSlips() treats the wheels as locked.
    isApplyingBrake = true;
    if (isBournoutRotating) {
        rotationDirection = in.SteeringLeft > 0 ? -1.f : 1.f;
        burnoutLerp = eng::MoveTowards(burnoutLerp, 1, step * bikeSettings.burnoutSmoothness);
        rotationAmount = bikeSettings.burnoutRotationSpeed * step;
        const BikeReferences& r = bikeReferences;
        const float reach = r.FrontWheel ? eng::Distance(r.Rotator->position(), r.FrontWheel->position()) : 0.f;
        // Sideways against the turn, scaled by the distance to the front wheel, so the body swings
        // round that wheel and not on the spot. It replaces the whole velocity.
        r.BikeRb->SetVelocity(-rotationDirection * r.Rotator->right() * reach * rotationAmount * burnoutLerp);
    } else {
        // Lets the next spin ease in from nothing.
        burnoutLerp = 0;
        rotationAmount = 0;
    }
}

// Counts the thresholds passed: with the default list, 90 m/s is beyond 40 and 80 and gives gear
// 2.
void TulmenBikeController::Gear() {
    const float speed = Speed();
    int reached = 0;
    for (size_t i = 0; i < gearSpeeds.size(); ++i) {
        if (speed > float(gearSpeeds[i]))
            reached = int(i) + 1;
        else
            break;
    }
    // A bike that slows down keeps its gear.
    currentGear = std::max(currentGear, reached);
    // currentGearTemp starts at 0 and currentGear at 1, so the first step reports a gear too.
    if (currentGear != currentGearTemp) SetCurrntGearProperty(currentGear);
}

// Records the gear in any case, but the event, sound and drive pause need throttle, forward
// motion, a grounded bike and a shift sound that is not still playing.
void TulmenBikeController::SetCurrntGearProperty(int gear) {
    currentGearTemp = gear;
    eng::AudioSource* shift = bikeAudio.gearShiftSound.Get();
    const bool shiftPlaying = shift && shift->isPlaying();
    if (bikeInput.Accelerate > 0 && ForwardSpeed() > 0 && !shiftPlaying && bikeIsGrounded) {
        bikeEvents.OnGearChange.Raise();
        if (shift) shift->Play();
        // An older pause left running would switch the drive back on in the middle of the new one.
        if (shifting_.Running()) StopRoutine(shifting_);
        shifting_ = StartRoutine(shiftingGear());
    }
    if (eng::AudioSource* engine = bikeAudio.engineSound.Get()) engine->volume = kShiftVolume;
}

// Cuts the drive for the length of a shift by holding canAccelerate off, which DriveAndReverse()
// checks.
eng::Routine TulmenBikeController::shiftingGear() {
    canAccelerate = false;
    co_await eng::Seconds(kGearShiftSeconds);
    canAccelerate = true;
}

}  // namespace Tulmen_Pro
