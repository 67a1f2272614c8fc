/*
 * Turns pilot input into one signed speed and an attitude, and lets the physics body carry the
 * result. While in use, OnUpdate reads the input, changes currentSpeed, writes the body's velocity
 * and then steers by the ground or the air rules. OnFixedStep decides which rules apply, through
 * isOnGround, and sets gravity, drag and lift to match. Contacts cut the same currentSpeed, so a
 * knock carries over into the following frames. GetOn and Leave change isInUse through a short
 * delayed routine, and either can overrule the other's pending switch.
 */
#include "vehicles/aeroplane/airplane_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_clip.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/log.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/helicopter/ground_detector.h"
#include "vehicles/helicopter/heli_rotor_controller.h"

namespace {
eng::ComponentRegistration<AirplaneController> registration("AirplaneController");

constexpr float kUseSwitchDelay = 0.1f;  // s from GetOn or Leave to the switch of use.
constexpr float kAirCoastShare = 0.3f;   // Of the deceleration, coasting in the air.
constexpr float kGroundBrakeFactor = 2;  // Times the deceleration, braking on the ground.
constexpr float kStandstill = 0.5f;      // m/s at or below which the brake reverses on the ground.
constexpr float kReverseShare = 0.6f;    // Of the acceleration, reversing.
constexpr float kReverseLimit = 0.4f;    // Of the top speed, the fastest reverse.
constexpr float kGroundTurnFrom = 2;     // m/s above which the plane steers on the ground.
constexpr float kAirControlFrom = 5;     // m/s above which it answers the stick in the air.
constexpr float kEngineQuietBelow = 5;   // m/s at or below which the engine fades and the smoke stops.
constexpr float kEngineEaseRate = 3;     // 1/s of engine volume and pitch easing.
constexpr float kLeastEngineVolume = 0.2f;
constexpr float kHoverHeight = 0.1f;        // m above the ground that the taxiing plane keeps.
constexpr float kSettleReach = 1;           // m: within this the taxiing plane is held at its hover height.
constexpr float kSettleRate = 10;           // 1/s toward the hover height.
constexpr float kMostImpactLoss = 0.7f;     // Of the speed, lost in the hardest knock.
constexpr float kRubbingFrom = 1;           // m/s of relative speed above which a lasting contact brakes.
constexpr float kRubbingKeep = 0.98f;       // Of the speed, kept each step of rubbing.
constexpr float kPropellerIdle = 900;       // Degrees a second, the engine running at standstill.
constexpr float kPropellerFull = 2600;      // At top speed.
constexpr float kPropellerSpinRate = 1800;  // Degrees a second gained or lost a second.

// The clamp keeps a long frame from overshooting the goal: at smooth 5 and a frame of 0.25 s the
// factor would be 1.25, and is held at 1.
float Ease(float from, float to, float t) {
    return eng::LerpUnclamped(from, to, std::clamp(t, 0.f, 1.f));
}

}  // namespace

void AirplaneController::Describe(eng::Fields& f) {
    f("maxSpeed", maxSpeed, {.unit = "m/s", .min = 0});
    f("minFlySpeed", minFlySpeed, {.unit = "m/s", .min = 0});
    f("acceleration", acceleration, {.unit = "m/s²", .min = 0});
    f("deceleration", deceleration, {.unit = "m/s²", .min = 0});
    f("turnSpeed", turnSpeed, {.unit = "deg/s", .min = 0});
    f("pitchSpeed", pitchSpeed, {.unit = "deg/s", .min = 0});
    f("rollAmount", rollAmount, {.unit = "deg", .min = 0, .max = 90});
    f("pitchTiltAmount", pitchTiltAmount, {.unit = "deg", .min = 0, .max = 90});
    f("smooth", smooth, {.unit = "1/s", .min = 0});
    f("groundTurnSpeed", groundTurnSpeed, {.unit = "deg/s", .min = 0});
    f("groundDrag", groundDrag, {.unit = "1/s", .min = 0});
    f("takeoffSpeed", takeoffSpeed, {.unit = "m/s", .min = 0});
    f("lightImpactThreshold", lightImpactThreshold, {.unit = "m/s", .min = 0});
    // SpeedAfterImpact divides by this, hence a minimum above zero.
    f("impactSpeedMultiplier", impactSpeedMultiplier, {.unit = "m/s", .min = 0.001});
    f("throttleUpKey", throttleUpKey);
    f("throttleDownKey", throttleDownKey);
    f("throttleUpButton", throttleUpButton);
    f("throttleDownButton", throttleDownButton);
    f("rb", rb);
    f("groundDetector", groundDetector);
    f("smokeParticles", smokeParticles);
    f("engineSoundSource", engineSoundSource);
    f("engineStarterSource", engineStarterSource);
    f("engineClip", engineClip);
    f("engineStartClip", engineStartClip);
    f("minEnginePitch", minEnginePitch, {.min = 0});
    f("maxEnginePitch", maxEnginePitch, {.min = 0});
    f("propeller", propeller);
    f("currentSpeed", currentSpeed, {.unit = "m/s"});
    f("tiltZ", tiltZ, {.unit = "deg"});
    f("tiltX", tiltX, {.unit = "deg"});
    f("inputH", inputH);
    f("inputV", inputV);
    f("isInUse", isInUse);
    f("isOnGround", isOnGround);
    f("isAccelerating", isAccelerating);
    f("isBraking", isBraking);
    f.Method("GetOn", &AirplaneController::GetOn);
    f.Method("Leave", &AirplaneController::Leave);
    f.Method("StopSounds", &AirplaneController::StopSounds);
}

void AirplaneController::OnStart() {
    if (eng::AudioSource* engine = engineSoundSource.Get()) {
        engine->clip = engineClip;
        engine->loop = true;
        engine->playOnEnable = false;
        // Silent at first: the loop is already running, and UpdateEngineSound raises its volume
        // once the plane moves.
        engine->volume = 0;
        engine->Play();
    }
    // A detector assigned beforehand is kept. With none at all, OnFixedStep leaves isOnGround as
    // it stands, and slope following and settling are skipped.
    if (!groundDetector) groundDetector.Reset(GetInChildren<Skarn::GroundDetector>());
    if (!groundDetector) eng::log::Warning("[AirplaneController] GroundDetector missing! Add it as child.");
}

// Starts the sounds at once and puts the plane in use after the delay. A call during a pending
// Leave cancels that departure, though the speed Leave zeroed stays zero.
void AirplaneController::GetOn() {
    // Taken again while a departure is still pending: the plane stays in use rather than going dead under him.
    const bool leaving = useSwitch_.Running() && !switchingOn_;
    if (isInUse && !leaving) return;
    if (eng::RigidBody* body = rb.Get()) {
        body->useGravity = false;
        // A kinematic body would not be moved by the velocity and lift given to it.
        body->isKinematic = false;
    }
    // This comes before the pending-start check below, so a second call within the delay replays
    // the sounds without restarting the timer.
    if (eng::AudioSource* engine = engineSoundSource.Get()) engine->Play();
    if (engineStartClip && engineStarterSource) {
        engineStarterSource->clip = engineStartClip;
        engineStarterSource->loop = false;
        engineStarterSource->Play();
    }
    if (useSwitch_.Running() && switchingOn_) return;  // the first call's switch still stands
    if (useSwitch_.Running()) StopRoutine(useSwitch_);
    // Must match the argument given to SetUse, since GetOn and Leave read it to tell a pending
    // start from a pending departure.
    switchingOn_ = true;
    useSwitch_ = StartRoutine(SetUse(true));
}

// Undoes GetOn, whether it has taken effect or is still waiting. It does nothing for a plane that
// is neither in use nor about to be.
void AirplaneController::Leave() {
    // Left again before taking effect: the pending start must not put an empty plane in use.
    const bool starting = useSwitch_.Running() && switchingOn_;
    if (!isInUse && !starting) return;
    // Zeroed at once while isInUse holds for the delay, so frames in that gap bring the body
    // nearly to rest and stop the smoke.
    currentSpeed = 0;
    // OnFixedStep no longer manages gravity once isInUse falls, so the body must be left with it
    // on.
    if (eng::RigidBody* body = rb.Get()) body->useGravity = true;
    if (eng::AudioSource* engine = engineSoundSource.Get()) engine->Stop();
    if (useSwitch_.Running()) StopRoutine(useSwitch_);
    switchingOn_ = false;
    useSwitch_ = StartRoutine(SetUse(false));
}

eng::Routine AirplaneController::SetUse(bool inUse) {
    co_await eng::Seconds(kUseSwitchDelay);
    isInUse = inUse;
    // An empty handle tells GetOn and Leave that no switch is pending.
    useSwitch_ = {};
}

void AirplaneController::StopSounds() {
    if (eng::AudioSource* engine = engineSoundSource.Get()) engine->Stop();
    if (eng::AudioSource* starter = engineStarterSource.Get()) starter->Stop();
}

void AirplaneController::OnUpdate() {
    const float dt = world().time().deltaTime;
    // Before the check of use, so that the propeller winds down after the pilot leaves: from 2600
    // degrees a second it takes about 1.4 s.
    SpinPropeller(dt);
    if (!isInUse) return;
    ReadInput();
    UpdateSpeed(dt);
    // Replaces the whole velocity, vertical part included, using the heading from before this
    // frame's turn. Whatever forces added since the last frame does not build up.
    if (eng::RigidBody* body = rb.Get()) body->SetVelocity(transform().forward() * currentSpeed);
    if (isOnGround)
        GroundMovement(dt);
    else
        AirMovement(dt);
    UpdateEngineSound(dt);
    UpdateSmoke();
}

void AirplaneController::ReadInput() {
    const eng::Input& input = world().input();
    isAccelerating = input.GetKey(throttleUpKey) || input.GetButton(throttleUpButton);
    isBraking = input.GetKey(throttleDownKey) || input.GetButton(throttleDownButton);
    inputH = input.GetAxis("Horizontal");
    inputV = input.GetAxis("Vertical");
}

// Throttling up wins when both controls are held. With the defaults, coasting loses 8 m/s² on the
// ground and 2.4 in the air, and braking loses 16 on the ground and 8 in the air.
void AirplaneController::UpdateSpeed(float dt) {
    const float reverseLimit = -kReverseLimit * maxSpeed;
    if (isAccelerating) {
        currentSpeed += acceleration * dt;
    } else if (!isBraking) {
        const float rate = isOnGround ? deceleration : kAirCoastShare * deceleration;
        currentSpeed = eng::MoveTowards(currentSpeed, 0, rate * dt);
    } else if (!isOnGround) {
        // Floored at zero, because in the air the brake must not turn into reverse.
        currentSpeed = std::max(currentSpeed - deceleration * dt, 0.f);
    } else if (currentSpeed > kStandstill) {
        // Full braking down to 0.5 m/s, then the gentler reverse takes over: at 0.6 m/s a 0.02 s
        // frame takes off 0.32, leaving 0.28, and the next takes off 0.144.
        currentSpeed -= kGroundBrakeFactor * deceleration * dt;
    } else if (currentSpeed > reverseLimit) {
        currentSpeed -= kReverseShare * acceleration * dt;
    }
    // The lower limit depends on the ground state: with a top speed of 80, reverse reaches -32 on
    // the ground, while a plane that rolls off an edge backwards is set to 0.
    currentSpeed =
        isOnGround ? std::clamp(currentSpeed, reverseLimit, maxSpeed) : std::clamp(currentSpeed, 0.f, maxSpeed);
}

void AirplaneController::GroundMovement(float dt) {
    eng::Transform& t = transform();
    if (std::abs(currentSpeed) > kGroundTurnFrom) {
        // Steering is mirrored in reverse, as with a car.
        const float direction = currentSpeed < 0 ? -1.f : 1.f;
        t.Rotate(eng::Vec3(0, inputH * groundTurnSpeed * dt * direction, 0), true);
    }
    if (Skarn::GroundDetector* detector = groundDetector.Get()) {
        const eng::Quat current = t.rotation();
        // Tips the plane's up direction onto the ground normal. Pitch and roll are taken from the
        // result but yaw from the current rotation, so that following a slope does not change the
        // heading.
        const eng::Vec3 onSlope = eng::EulerAngles(eng::FromToRotation(t.up(), detector->GroundNormal()) * current);
        const eng::Quat target = eng::Euler(eng::Vec3(onSlope.x, eng::EulerAngles(current).y, onSlope.z));
        t.SetRotation(eng::Slerp(current, target, 2 * smooth * dt));
    }
    // The airborne tilts fade out while taxiing, so the next take-off starts level instead of from
    // an old bank.
    const float settle = std::clamp(2 * smooth * dt, 0.f, 1.f);
    tiltZ = eng::LerpUnclamped(tiltZ, 0, settle);
    tiltX = eng::LerpUnclamped(tiltX, 0, settle);
    if (currentSpeed >= takeoffSpeed) isOnGround = false;
}

// Eases toward an attitude built from the stick's tilts and the current yaw, so releasing the
// stick levels the plane but keeps its heading.
void AirplaneController::AirMovement(float dt) {
    eng::Transform& t = transform();
    const float ease = smooth * dt;
    eng::Quat target;
    if (currentSpeed > kAirControlFrom) {
        t.Rotate(eng::Vec3(0, inputH * turnSpeed * dt, 0), true);
        // This turn works against the Slerp below, which pulls the pitch back toward tiltX. With
        // the defaults, level wings and full input the two balance near 29 degrees, so the plane
        // does not loop.
        t.SetRotation(eng::AngleAxis(-inputV * pitchSpeed * dt, t.right()) * t.rotation());
        tiltZ = Ease(tiltZ, -rollAmount * inputH, ease);
        tiltX = Ease(tiltX, -pitchTiltAmount * inputV, ease);
        target = eng::Euler(eng::Vec3(tiltX, t.eulerAngles().y, tiltZ));
    } else {
        tiltZ = Ease(tiltZ, 0, ease);
        tiltX = Ease(tiltX, 0, ease);
        target = eng::Euler(eng::Vec3(0, t.eulerAngles().y, 0));
    }
    t.SetRotation(eng::Slerp(t.rotation(), target, ease));
}

void AirplaneController::UpdateEngineSound(float dt) {
    eng::AudioSource* engine = engineSoundSource.Get();
    if (!engine) return;
    const float t = std::clamp(kEngineEaseRate * dt, 0.f, 1.f);
    // Also true in reverse, where the speed is negative. The pitch keeps its last value while the
    // volume fades.
    if (currentSpeed <= kEngineQuietBelow) {
        engine->volume = eng::LerpUnclamped(engine->volume, 0, t);
        return;
    }
    const float r = maxSpeed > 0 ? currentSpeed / maxSpeed : 1;
    // At 40 of 80 m/s the volume heads for 0.5; at 8 it would be 0.1 and is raised to 0.2.
    engine->volume = eng::LerpUnclamped(engine->volume, std::clamp(r, kLeastEngineVolume, 1.f), t);
    // Half the top speed gives 0.4 + 0.5 * 1.2 = 1.0 with the defaults.
    const float pitch = minEnginePitch + std::clamp(r, 0.f, 1.f) * (maxEnginePitch - minEnginePitch);
    engine->pitch = eng::LerpUnclamped(engine->pitch, pitch, t);
}

void AirplaneController::UpdateSmoke() {
    const bool smoking = currentSpeed > kEngineQuietBelow;
    for (const eng::Ref<eng::ParticleSystem>& ref : smokeParticles) {
        eng::ParticleSystem* smoke = ref.Get();
        if (!smoke) continue;
        // Play and Stop are called on a change alone, so effects already running are not restarted
        // each frame.
        if (smoking && !smoke->isPlaying()) smoke->Play();
        if (!smoking && smoke->isPlaying()) smoke->Stop();
    }
}

void AirplaneController::SpinPropeller(float dt) {
    Skarn::HeliRotorController* spinner = propeller.Get();
    if (!spinner) return;
    // Reverse counts by its size. At 40 of 80 m/s the share is 0.5 and the wanted spin 1750
    // degrees a second.
    const float share = maxSpeed > 0 ? std::clamp(std::abs(currentSpeed) / maxSpeed, 0.f, 1.f) : 0;
    const float wanted = isInUse ? kPropellerIdle + share * (kPropellerFull - kPropellerIdle) : 0;
    spinner->SetRotarSpeed(eng::MoveTowards(spinner->RotarSpeed(), wanted, kPropellerSpinRate * dt));
}

void AirplaneController::OnFixedStep() {
    if (!isInUse) return;
    eng::RigidBody* body = rb.Get();
    Skarn::GroundDetector* detector = groundDetector.Get();
    // The detector is ignored from take-off speed up, or it would put a plane that has just lifted
    // off back on the ground. A landing therefore registers below takeoffSpeed.
    if (detector && currentSpeed < takeoffSpeed) isOnGround = detector->IsGrounded();
    if (!body) return;
    const float dt = world().time().deltaTime;
    if (!isOnGround) {
        body->useGravity = true;
        body->drag = 0;
        const eng::Physics* physics = world().module<eng::Physics>();
        const float gravity = physics ? eng::Length(physics->gravity()) : 9.81f;
        const float lift = LiftAt(currentSpeed, gravity);
        // Given as an acceleration, so the body's mass does not matter and full lift exactly
        // offsets gravity.
        if (lift > 0) body->AddForce(eng::kUp * lift, eng::ForceMode::Acceleration);
    } else if (currentSpeed >= takeoffSpeed) {
        // Gravity is off for this step alone, as the next one takes another branch and turns it on
        // again.
        body->useGravity = false;
        body->drag = 0;
        isOnGround = false;
    } else {
        body->useGravity = true;
        body->drag = groundDrag;
        SettleOnGround(dt);
    }
}

// Rises in proportion up to minFlySpeed: at 7.5 of 15 m/s it is half of gravity, about 4.9 m/s². A
// minFlySpeed of zero returns full lift before the division is reached.
float AirplaneController::LiftAt(float speed, float gravity) const {
    if (speed <= 0) return 0;
    if (speed >= minFlySpeed) return gravity;
    return gravity * speed / minFlySpeed;
}

// Moves the height directly, closing a share of the gap per step: 0.5 m up with a 0.02 s step, the
// gap to 0.1 m shrinks from 0.4 to 0.32. Farther from the ground, gravity is left to bring the
// plane down.
void AirplaneController::SettleOnGround(float dt) {
    Skarn::GroundDetector* detector = groundDetector.Get();
    if (!detector || detector->DistanceToGround() >= kSettleReach) return;
    eng::Transform& t = transform();
    eng::Vec3 p = t.position();
    p.y = eng::LerpUnclamped(p.y, detector->GroundPoint().y + kHoverHeight, std::clamp(kSettleRate * dt, 0.f, 1.f));
    t.SetPosition(p);
}

// With the defaults a 10 m/s knock costs 0.7 * 10 / 25 = 28 percent, so 50 m/s becomes 36. From 25
// m/s up the loss stays at 70 percent.
float AirplaneController::SpeedAfterImpact(float speed, float relativeSpeed) const {
    if (relativeSpeed < lightImpactThreshold) return speed;
    return speed * (1 - kMostImpactLoss * std::clamp(relativeSpeed / impactSpeedMultiplier, 0.f, 1.f));
}

void AirplaneController::OnContactEnter(const eng::Contact& contact) {
    const float s = eng::Length(contact.relativeVelocity);
    // Checked here as well as in SpeedAfterImpact, because a light touch must not redirect the
    // velocity either.
    if (s < lightImpactThreshold) return;
    currentSpeed = SpeedAfterImpact(currentSpeed, s);
    if (eng::RigidBody* body = rb.Get()) {
        // Removes the part of the nose direction that points into the surface. The deflection
        // lasts until the next OnUpdate sets the velocity along the nose again; the reduced speed
        // remains.
        const eng::Vec3 along = eng::Normalized(eng::ProjectOnPlane(transform().forward(), contact.normal));
        body->SetVelocity(along * currentSpeed);
    }
}

void AirplaneController::OnContactStay(const eng::Contact& contact) {
    // The loss compounds: fifty such calls leave about 36 percent of the speed.
    if (eng::Length(contact.relativeVelocity) > kRubbingFrom) currentSpeed *= kRubbingKeep;
}
