/*
 * Splits the flight between two loops that meet in shared fields. OnUpdate steps the engine's
 * power and the wanted lift from the keys, then passes the power to the rotors and the sound.
 * OnFixedStep reads the ground and the axes, then turns lift and input into forces on the rigid
 * body. StartEngine and StopEngine only change flags, and the loops carry out the spooling over
 * the following frames. Lift waits until engineStarted is set, not merely engineStarting.
 */
#include "vehicles/helicopter/helicopter_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/helicopter/ground_detector.h"
#include "vehicles/helicopter/heli_rotor_controller.h"

namespace Skarn {
namespace {
eng::ComponentRegistration<HelicopterController> registration("HelicopterController");

// At full power, 50, the main rotor would reach 4000 and is capped at 3000, which it meets at
// power 37.5; the tail rotor gets 2000.
constexpr float kMainRotorPerPower = 80;  // Degrees a second of rotor per unit of power.
constexpr float kTailRotorPerPower = 40;
constexpr float kMaxRotorSpeed = 3000;
constexpr float kIdleLiftFall = 6;    // Lift lost a second with neither lift key held.
constexpr float kLiftDownFactor = 2;  // The down key takes lift away twice as fast as the up key adds it.
constexpr float kNoLift = 0.1f;       // At or below this the hover takes over.
constexpr float kHoverShare = 0.92f;  // Of the weight: idle, it sinks slowly.
constexpr float kHoverDrag = 2;       // 1/s of linear damping while hovering.
constexpr float kDescentDrag = 0.5f;  // 1/s while the down key is held.
constexpr float kMovingInput = 0.1f;  // Input beyond which the engine sounds busy.
constexpr float kBusyPitch = 1.2f, kDescentPitch = 0.85f, kIdlePitch = 0.6f;
constexpr float kPitchRate = 3;        // 1/s toward the wanted pitch while running.
constexpr float kShutdownRate = 10;    // 1/s of power and pitch fade once stopped.
constexpr float kSilentPitch = 0.05f;  // Below this a stopped engine's loop is ended.
constexpr float kNoTurnInput = 0.05f;
constexpr float kYawSettleRate = 5;  // 1/s toward no spin when there is no turn input.

}  // namespace

void HelicopterController::Describe(eng::Fields& f) {
    f("HorizontalAxis", HorizontalAxis);
    f("VerticalAxis", VerticalAxis);
    f("EngineStartKey", EngineStartKey);
    f("LiftUpKey", LiftUpKey);
    f("LiftDownKey", LiftDownKey);
    f("LiftUpButton", LiftUpButton);
    f("LiftDownButton", LiftDownButton);
    f("audioSource", audioSource);
    f("HelicopterModel", HelicopterModel);
    f("MainRotorController", MainRotorController);
    f("SubRotorController", SubRotorController);
    f("TurnForce", TurnForce, {.unit = "1/s", .min = 0});
    f("ForwardForce", ForwardForce, {.unit = "m/s²", .min = 0});
    f("BackwardForceMultiplier", BackwardForceMultiplier, {.min = 0});
    f("ForwardTiltForce", ForwardTiltForce, {.unit = "deg", .min = 0, .max = 90});
    f("TurnTiltForce", TurnTiltForce, {.unit = "deg", .min = 0, .max = 90});
    f("Speed", Speed, {.unit = "m/s²", .min = 0});
    f("turnTiltForcePercent", turnTiltForcePercent, {.min = 0});
    f("Particle_Motor_Left", Particle_Motor_Left);
    f("Particle_Motor_Right", Particle_Motor_Right);
    f("groundDetector", groundDetector);
    f("targetEngineForce", targetEngineForce, {.min = 0, .max = kFullPower});
    f("targetLift", targetLift, {.unit = "m/s²", .min = 0, .max = kFullPower});
    f("engineStarted", engineStarted);
    f("engineStarting", engineStarting);
    f("EngineStartupSpeed", EngineStartupSpeed, {.unit = "1/s", .min = 0});
    f("EngineShutdownSpeed", EngineShutdownSpeed, {.unit = "1/s", .min = 0});
    f("LiftChangeSpeed", LiftChangeSpeed, {.unit = "m/s³", .min = 0});
    f("hMove", hMove);
    f("hTilt", hTilt);
    f("hTurn", hTurn);
    f("IsOnGround", IsOnGround);
    f.Method("StartEngine", &HelicopterController::StartEngine);
    f.Method("StopEngine", &HelicopterController::StopEngine);
}

void HelicopterController::OnCreate() {
    // The helicopter created last becomes the instance.
    instance_.Reset(this);
}

void HelicopterController::OnDestroy() {
    // Cleared only while it still points here, so destroying an older helicopter does not drop a
    // newer one.
    if (instance_.Get() == this) instance_.Reset();
}

void HelicopterController::OnEnable() {
    StartEngine();
}

void HelicopterController::OnStart() {
    ForwardForce = Speed;
    if (!groundDetector) groundDetector.Reset(object().Get<GroundDetector>());
}

// Spooling goes on from whatever power is left. A call while starting or running does nothing, so
// the motor particles are not played again.
void HelicopterController::StartEngine() {
    if (engineStarted || engineStarting) return;
    engineStarting = true;
    PlayMotorParticles();
}

// Power is left for UpdateSound and UpdateEngine to fade. Lift ends at the next physics step
// because ApplyLift needs engineStarted, though targetLift keeps its value until UpdateEngine
// clears it on the ground.
void HelicopterController::StopEngine() {
    engineStarted = false;
    engineStarting = false;
    stoppedFrame_ = world().time().frameCount;
}

// The rotor speeds follow from the power here, so a change to targetEngineForce shows on the
// rotors only once it is passed through this method. Either rotor may be unset.
void HelicopterController::SetEngineForce(float power) {
    engineForce_ = power;
    if (HeliRotorController* rotor = MainRotorController.Get())
        rotor->SetRotarSpeed(std::clamp(power * kMainRotorPerPower, 0.f, kMaxRotorSpeed));
    if (HeliRotorController* rotor = SubRotorController.Get())
        rotor->SetRotarSpeed(std::clamp(power * kTailRotorPerPower, 0.f, kMaxRotorSpeed));
}

void HelicopterController::OnUpdate() {
    const float dt = world().time().deltaTime;
    // The start key is also the key that gets out: the press that stopped the engine must not start it again.
    if (world().input().GetKeyDown(EngineStartKey) && world().time().frameCount != stoppedFrame_) StartEngine();
    // Power comes first, so lift can respond in the very frame the engine counts as started. Sound
    // comes last because for a stopped engine it lowers the power once more and sets the rotors
    // again.
    UpdateEngine(dt);
    UpdateLift(dt);
    SetEngineForce(targetEngineForce);
    UpdateSound(dt);
}

void HelicopterController::UpdateEngine(float dt) {
    if (engineStarting) {
        // From zero at 6 a second, power reaches 48 after 8 s and then jumps to 50, which skips
        // the last third of a second.
        targetEngineForce = eng::MoveTowards(targetEngineForce, kFullPower, EngineStartupSpeed * dt);
        if (targetEngineForce >= kStartedPower) {
            targetEngineForce = kFullPower;
            engineStarted = true;
            engineStarting = false;
        }
    }
    // This holds only for an engine that is fully off and standing on the ground. It is the one
    // place in the frame loop where lift is cleared outright; UpdateLift leaves it alone while the
    // engine is not running.
    if (IsOnGround && !engineStarted && !engineStarting) {
        targetLift = 0;
        targetEngineForce = eng::MoveTowards(targetEngineForce, 0, EngineShutdownSpeed * dt);
    }
}

// Holding up from zero passes 9.81 m/s², the weight of a level craft, after about 0.8 s and
// reaches the cap of 50 after about 4.2 s. Released, lift falls by 6 a second; with the down key
// it falls by 24. The up key is tested first, so it wins when both are held.
void HelicopterController::UpdateLift(float dt) {
    if (!engineStarted) return;
    if (LiftUpHeld())
        targetLift = std::clamp(targetLift + LiftChangeSpeed * dt, 0.f, kFullPower);
    else if (LiftDownHeld())
        targetLift = std::clamp(targetLift - kLiftDownFactor * LiftChangeSpeed * dt, 0.f, kFullPower);
    else
        targetLift = eng::MoveTowards(targetLift, 0, kIdleLiftFall * dt);
}

bool HelicopterController::LiftUpHeld() const {
    const eng::Input& input = world().input();
    return input.GetKey(LiftUpKey) || input.GetButton(LiftUpButton);
}

bool HelicopterController::LiftDownHeld() const {
    const eng::Input& input = world().input();
    return input.GetKey(LiftDownKey) || input.GetButton(LiftDownButton);
}

void HelicopterController::UpdateSound(float dt) {
    eng::AudioSource* sound = audioSource.Get();
    if (engineStarted || engineStarting) {
        // Movement or climbing outranks descending, and idle is what remains. hMove is zero on the
        // ground, so there only the lift keys change the pitch.
        float wanted = kIdlePitch;
        if (std::abs(hMove.x) > kMovingInput || std::abs(hMove.y) > kMovingInput || LiftUpHeld())
            wanted = kBusyPitch;
        else if (LiftDownHeld())
            wanted = kDescentPitch;
        if (!sound) return;
        if (!sound->isPlaying()) sound->Play();
        sound->pitch = eng::LerpUnclamped(sound->pitch, wanted, std::clamp(kPitchRate * dt, 0.f, 1.f));
        return;
    }
    // The share grows with the frame time: at 0.02 s it is 0.2, so power goes 50, 40, 32 and so
    // on, and from 0.1 s upward it is gone in one frame.
    const float fade = std::clamp(kShutdownRate * dt, 0.f, 1.f);
    targetEngineForce = eng::LerpUnclamped(targetEngineForce, 0, fade);
    // OnUpdate has already set the rotors from the power before this fade, so they are set again.
    // It runs before the check for a sound, so a craft without one still spools down.
    SetEngineForce(targetEngineForce);
    if (!sound) return;
    sound->pitch = eng::LerpUnclamped(sound->pitch, 0, fade);
    // The fade shrinks the pitch by a share each frame and only creeps toward zero, so a threshold
    // ends the loop.
    if (sound->pitch < kSilentPitch && sound->isPlaying()) sound->Stop();
}

// Does at once what otherwise takes many frames, so it also works when the component is about to
// stop updating. The target power is zeroed along with the current one, or the next OnUpdate would
// hand the old power back to the rotors.
void HelicopterController::Park() {
    StopEngine();
    targetEngineForce = 0;
    targetLift = 0;
    SetEngineForce(0);
    for (eng::ParticleSystem* motor : {Particle_Motor_Left.Get(), Particle_Motor_Right.Get()})
        if (motor) motor->Stop();
    if (eng::AudioSource* sound = audioSource.Get()) sound->Stop();
}

void HelicopterController::PlayMotorParticles() {
    if (Particle_Motor_Left) Particle_Motor_Left->Play();
    if (Particle_Motor_Right) Particle_Motor_Right->Play();
}

void HelicopterController::OnFixedStep() {
    const float dt = world().time().deltaTime;
    // The ground is read first because it decides whether the axes count: on the ground the input
    // is zero. hMove is set before the body check, as the engine sound uses it too.
    ReadGround();
    if (IsOnGround)
        hMove = eng::Vec2(0);
    else
        hMove = eng::Vec2(world().input().GetAxis(HorizontalAxis), world().input().GetAxis(VerticalAxis));
    eng::RigidBody* body = HelicopterModel.Get();
    if (!body) return;
    ApplyLift(*body);
    ApplyMove(*body, dt);
    ApplyTilt(dt);
}

// Without a detector the craft counts as airborne. The motor particles play on the step it touches
// down with a running engine, not on each step it stands there, which is why the previous state is
// kept.
void HelicopterController::ReadGround() {
    if (!groundDetector) {
        IsOnGround = false;
        wasOnGround_ = false;
        return;
    }
    IsOnGround = groundDetector->IsGrounded();
    if (IsOnGround && !wasOnGround_ && engineStarted) PlayMotorParticles();
    wasOnGround_ = IsOnGround;
}

// Forces are multiplied by mass, so the lift figures act as accelerations whatever the body
// weighs. They push along the body's own up axis, so a tilted craft gets less vertical support.
void HelicopterController::ApplyLift(eng::RigidBody& body) {
    body.useGravity = true;
    if (!engineStarted) return;
    if (targetLift > kNoLift) {
        body.AddRelativeForce(eng::kUp * targetLift * body.mass);
    } else if (LiftDownHeld()) {
        // No upward force here: with the lift used up, gravity alone brings the craft down against
        // light damping.
        body.drag = kDescentDrag;
    } else {
        // With gravity at 9.81 the hover leaves 8 percent of the weight, about 0.78 m/s² downward.
        // Damping of 2 a second then holds the sinking near 0.4 m/s.
        const eng::Physics* physics = world().module<eng::Physics>();
        const float gravity = physics ? std::abs(physics->gravity().y) : 9.81f;
        body.AddRelativeForce(eng::kUp * kHoverShare * gravity * body.mass);
        body.drag = kHoverDrag;
    }
}

void HelicopterController::ApplyMove(eng::RigidBody& body, float dt) {
    const float h = hMove.x, v = hMove.y;
    // Blends from the plain turn to a scaled one as forward input grows. With h = 1 and the
    // defaults, v = 0 gives 3, v = 0.5 gives 3 and v = 1 gives 3 * 0.5 = 1.5, so full forward
    // halves the turn. Backward input clamps to 0 and leaves the turn unscaled.
    const float turn = TurnForce * (h + (h * (turnTiltForcePercent - std::abs(v)) - h) * std::clamp(v, 0.f, 1.f));
    hTurn = eng::LerpUnclamped(hTurn, turn, std::clamp(dt * TurnForce, 0.f, 1.f));
    body.AddRelativeTorque(eng::Vec3(0, hTurn * body.mass, 0));
    const float thrust = v < 0 ? v * ForwardForce * BackwardForceMultiplier : v * ForwardForce;
    body.AddRelativeForce(eng::kForward * thrust * body.mass);
    // Eases the spin on all three axes, not only yaw. At a 0.02 s step a tenth of it goes each
    // time.
    if (std::abs(h) < kNoTurnInput)
        body.SetAngularVelocity(
            eng::LerpUnclamped(body.angularVelocity(), eng::Vec3(0), std::clamp(kYawSettleRate * dt, 0.f, 1.f)));
}

void HelicopterController::ApplyTilt(float dt) {
    // The bare step time is the share, a rate of 1 a second, so after one second the tilt has
    // covered roughly 63 percent of the way.
    const float rate = std::clamp(dt, 0.f, 1.f);
    hTilt.x = eng::LerpUnclamped(hTilt.x, hMove.x * TurnTiltForce, rate);
    hTilt.y = eng::LerpUnclamped(hTilt.y, hMove.y * ForwardTiltForce, rate);
    // The caller has already checked that HelicopterModel is set. The current yaw is written back
    // unchanged, so the turning done by physics survives while pitch and roll are replaced.
    eng::Transform& model = HelicopterModel->transform();
    model.SetLocalEulerAngles(eng::Vec3(hTilt.y, model.localEulerAngles().y, -hTilt.x));
}

}  // namespace Skarn
