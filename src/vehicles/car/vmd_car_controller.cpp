/*
 * Drives a car on ray-cast wheels. Each fixed step reads the controls, eases the steering and
 * gives the wheels their torque, brake, angle and side grip, then works on the body: the steering,
 * slide and roll assists need all active wheels on the ground, while downforce and anti-roll run
 * either way. The frame update turns the resulting speed, slip and throttle into engine pitch and
 * tyre squeal. Initialize has to come first, because without the body it finds, the step and the
 * squeal return early. A stopped engine takes away only the drive; steering and brakes still work.
 */
#include "vehicles/car/vmd_car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/physics/raycast_wheel.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "vehicles/car/vmd_wheel.h"

namespace {
eng::ComponentRegistration<VmdCarController> registration("VmdCarController");

constexpr float kKmhPerMs = 3.6f;
constexpr float kPedalDeadZone = 0.05f;
constexpr float kStandstill = 0.5f;     // m/s: below this a pedal changes direction instead of braking.
constexpr float kHelperYawLimit = 10;   // Degrees a step; a larger turn is a crash, not steering.
constexpr float kSlideAngle = 8;        // Degrees between heading and travel before a slide is damped.
constexpr float kSlideSpeed = 3;        // m/s; slower cars are not sliding.
constexpr float kAxleTolerance = 0.2f;  // m of local z within which two wheels share an axle.

}  // namespace

void VmdCarController::Describe(eng::Fields& f) {
    f("engineTorque", engineTorque, {.unit = "N·m", .min = 0});
    f("maxSpeed", maxSpeed, {.unit = "km/h", .min = 0});
    f("reverseSpeed", reverseSpeed, {.unit = "km/h", .min = 0});
    f("reverseTorqueFactor", reverseTorqueFactor, {.min = 0, .max = 1});
    f("brakeTorque", brakeTorque, {.unit = "N·m", .min = 0});
    f("handbrakeTorque", handbrakeTorque, {.unit = "N·m", .min = 0});
    f("handbrakeSideGrip", handbrakeSideGrip, {.min = 0, .max = 1});
    f("engineBrakeTorque", engineBrakeTorque, {.unit = "N·m", .min = 0});
    f("steerAngle", steerAngle, {.unit = "deg", .min = 0, .max = 80});
    f("highSpeedSteerAngle", highSpeedSteerAngle, {.unit = "deg", .min = 0, .max = 80});
    f("steerSpeed", steerSpeed, {.unit = "1/s", .min = 0});
    f("steerHelper", steerHelper, {.min = 0, .max = 1});
    f("tractionHelper", tractionHelper, {.min = 0, .max = 1});
    f("antiRoll", antiRoll, {.unit = "N", .min = 0});
    f("rollStability", rollStability, {.min = 0, .max = 1});
    f("downforce", downforce, {.unit = "N·s²/m²", .min = 0});
    f("allWheels", allWheels);
    f("canControl", canControl);
    f("throttleAxis", throttleAxis);
    f("steerAxis", steerAxis);
    f("handbrakeButton", handbrakeButton);
    f("engineSound", engineSound);
    f("idlePitch", idlePitch, {.min = 0.1, .max = 4});
    f("topPitch", topPitch, {.min = 0.1, .max = 4});
    f("skidSound", skidSound);
    f("skidSlip", skidSlip, {.unit = "m/s", .min = 0.1});
}

void VmdCarController::Initialize() {
    // Ahead of the initialized check, so a later call can still find a body that was missing the
    // first time.
    if (!body_) body_.Reset(object().GetInParent<eng::RigidBody>(true));
    if (initialized_) return;
    // A list that was filled in beforehand is used as it is; only an empty one is collected from
    // the children.
    if (allWheels.empty()) {
        std::vector<VmdWheel*> found;
        object().GetAllInChildren(found, true);
        for (VmdWheel* w : found)
            allWheels.emplace_back(w);
    }
    for (auto& w : allWheels)
        if (w) w->Initialize();
    initialized_ = true;
}

void VmdCarController::StartEngine() {
    engineRunning_ = true;
    if (engineSound && !engineSound->isPlaying()) engineSound->Play();
}

void VmdCarController::KillEngine() {
    engineRunning_ = false;
    if (engineSound) engineSound->Stop();
    if (skidSound) skidSound->Stop();
    // A wheel holds the last torque it was given, so it is cleared here and does not depend on
    // another fixed step running.
    for (auto& w : allWheels)
        if (eng::RaycastWheel* c = w ? w->collider() : nullptr) c->motorTorque = 0;
}

float VmdCarController::speedKmh() const {
    eng::RigidBody* rb = body_.Get();
    // Signed speed along the car's nose: 5 m/s backward reads as -18, and sliding sideways adds
    // nothing.
    return rb ? eng::Dot(rb->velocity(), transform().forward()) * kKmhPerMs : 0;
}

void VmdCarController::OnDisable() {
    steer_ = 0;
    // A heading from before the pause would otherwise be taken for one step's turn when the car is
    // enabled again.
    lastYawValid_ = false;
}

VmdCarController::Controls VmdCarController::ReadControls() const {
    Controls c;
    if (!canControl) return c;
    const eng::Input& input = world().input();
    c.throttle = eng::Clamp(input.GetAxis(throttleAxis), -1, 1);
    c.steer = eng::Clamp(input.GetAxis(steerAxis), -1, 1);
    c.handbrake = input.GetButton(handbrakeButton);
    return c;
}

void VmdCarController::OnFixedStep() {
    eng::RigidBody* rb = body_.Get();
    if (!rb || rb->isKinematic) return;
    float dt = world().time().deltaTime;
    if (dt <= 0) return;
    Controls controls = ReadControls();
    // steerSpeed is in full locks per second: at 4, going from straight to full lock takes 0.25 s.
    steer_ = eng::MoveTowards(steer_, controls.steer, steerSpeed * dt);
    float forwardSpeed = eng::Dot(rb->velocity(), transform().forward());
    DriveWheels(controls, forwardSpeed);
    if (AllGrounded()) {
        SteerHelp(dt);
        // A pulled hand brake is asking for the slide the assist would take away.
        if (!controls.handbrake) TractionHelp(forwardSpeed, dt);
        SteadyRoll(forwardSpeed);
    } else {
        // Forgets the heading while a wheel is off the ground, so a turn made in the air is not
        // applied to the velocity on landing.
        lastYawValid_ = false;
    }
    HoldDown(dt);
    throttleShown_ = controls.throttle;
    handbrakeShown_ = controls.handbrake;
}

void VmdCarController::DriveWheels(const Controls& c, float forwardSpeed) {
    float drive = 0, brake = 0;
    float kmh = forwardSpeed * kKmhPerMs;
    if (c.throttle > kPedalDeadZone) {
        // Rolling back faster than 0.5 m/s, the forward pedal brakes; from there on it drives, so
        // the car need not stop fully first. At maxSpeed or above neither applies and the car
        // coasts.
        if (forwardSpeed < -kStandstill)
            brake = brakeTorque * c.throttle;
        else if (kmh < maxSpeed)
            drive = engineTorque * c.throttle;
    } else if (c.throttle < -kPedalDeadZone) {
        // The throttle is negative here: negated it gives a brake torque, left as it is it gives a
        // backward drive. Full reverse with 5000 N·m and a factor of 0.5 makes -2500.
        if (forwardSpeed > kStandstill)
            brake = brakeTorque * -c.throttle;
        else if (-kmh < reverseSpeed)
            drive = engineTorque * reverseTorqueFactor * c.throttle;
    } else {
        brake = engineBrakeTorque;
    }
    if (!engineRunning_) drive = 0;

    int powered = 0;
    // Counted first because the torque is shared out: 5000 N·m over four powered wheels is 1250
    // each. A wheel locked by the hand brake gives up its share without passing it on.
    for (auto& w : allWheels)
        if (w && w->power && w->collider()) ++powered;
    // Steering narrows with speed: with 40 and 18 degrees, half of top speed allows 29. A maxSpeed
    // of zero avoids the division and uses the high-speed angle.
    float speedShare = maxSpeed > 0 ? eng::Clamp01(std::fabs(kmh) / maxSpeed) : 1;
    float angle = eng::Lerp(steerAngle, highSpeedSteerAngle, speedShare) * steer_;
    for (auto& w : allWheels) {
        eng::RaycastWheel* collider = w ? w->collider() : nullptr;
        if (!collider) continue;
        bool locked = c.handbrake && w->handbrake;
        collider->steerAngle = w->steer ? angle : 0;
        collider->motorTorque = w->power && powered > 0 && !locked ? drive / float(powered) : 0;
        collider->brakeTorque = brake + (locked ? handbrakeTorque : 0);
        // Worked out from the base grip each step, so releasing the hand brake brings full grip
        // back and the reduction does not build up.
        collider->sideGrip = w->baseSideGrip() * (locked ? handbrakeSideGrip : 1);
    }
}

void VmdCarController::SteerHelp(float dt) {
    float yaw = transform().eulerAngles().y;
    if (lastYawValid_) {
        // The shortest difference, so going from 359 to 1 degree counts as 2 and not as -358.
        float turn = eng::DeltaAngle(lastYaw_, yaw);
        if (std::fabs(turn) < kHelperYawLimit) {
            eng::RigidBody& rb = *body_;
            // Turns the travel along with the body and keeps its speed: a 2 degree turn with
            // steerHelper 0.5 swings the velocity by 1 degree.
            rb.SetVelocity(eng::AngleAxis(turn * steerHelper, eng::kUp) * rb.velocity());
        }
    }
    // Stored even when the turn was too large to help with, so the next step compares with the
    // heading after the crash.
    lastYaw_ = yaw;
    lastYawValid_ = true;
}

void VmdCarController::TractionHelp(float forwardSpeed, float dt) {
    eng::RigidBody& rb = *body_;
    eng::Vec3 travel = eng::Flat(rb.velocity());
    if (eng::Length(travel) < kSlideSpeed) return;
    // Flipped in reverse, or backing up straight would look like a slide of 180 degrees.
    eng::Vec3 heading = eng::Flat(transform().forward()) * (forwardSpeed < 0 ? -1.0f : 1.0f);
    if (eng::Angle(heading, travel) < kSlideAngle) return;
    // A spinning slide loses its spin; a held drift keeps its angle, it only stops growing so fast.
    eng::Vec3 spin = rb.angularVelocity();
    // With tractionHelper 0.9 and a step of 0.02 s the spin keeps 92.8 percent. The clamp stops a
    // long step from reversing it.
    spin.y *= 1 - eng::Clamp01(tractionHelper * 4 * dt);
    rb.SetAngularVelocity(spin);
}

void VmdCarController::HoldDown(float dt) {
    eng::RigidBody& rb = *body_;
    eng::Vec3 up = transform().up();
    float speed = eng::Length(rb.velocity());
    // Grows with the square of speed, so twice the speed presses four times as hard, along the
    // car's own down.
    rb.AddForce(-up * downforce * speed * speed);
    // Anti-roll bars: the more compressed side of an axle is lifted, its partner pulled down as much.
    for (size_t i = 0; i < allWheels.size(); ++i) {
        eng::RaycastWheel* a = allWheels[i] ? allWheels[i]->collider() : nullptr;
        if (!a || !a->IsActiveAndEnabled()) continue;
        eng::Vec3 pa = transform().InverseTransformPoint(a->transform().position());
        // The outer wheel must be on the left and the inner one on the right, so a pair is handled
        // once and not again with its sides swapped.
        if (pa.x >= 0) continue;
        for (size_t j = 0; j < allWheels.size(); ++j) {
            eng::RaycastWheel* b = allWheels[j] ? allWheels[j]->collider() : nullptr;
            if (!b || b == a || !b->IsActiveAndEnabled()) continue;
            eng::Vec3 pb = transform().InverseTransformPoint(b->transform().position());
            if (pb.x <= 0 || std::fabs(pb.z - pa.z) > kAxleTolerance) continue;
            // Compressions of 0.6 left and 0.4 right with antiRoll 5000 give 1000 N up on the left
            // and 1000 N down on the right. A wheel in the air gets no force.
            float difference = (a->compression() - b->compression()) * antiRoll;
            if (a->isGrounded()) rb.AddForceAtPosition(up * difference, a->transform().position());
            if (b->isGrounded()) rb.AddForceAtPosition(-up * difference, b->transform().position());
        }
    }
}

void VmdCarController::SteadyRoll(float forwardSpeed) {
    // The tyres grip at the ground, well below the centre of mass, and that lever rolls the car out of a corner.
    // A force pair moves part of the grip up to the centre instead, cancelling that part of the roll and nothing
    // else. The cornering force is what keeps the car on its curve: yaw rate times speed times mass.
    eng::RigidBody& rb = *body_;
    eng::Vec3 up = transform().up();
    eng::Vec3 centre = rb.worldCenterOfMass();
    float height = 0;
    int grounded = 0;
    for (auto& w : allWheels)
        if (eng::RaycastWheel* c = w ? w->collider() : nullptr; c && c->isGrounded()) {
            // Height of the centre of mass above the contact, measured along the car's own up so
            // that a slope does not distort it; the mean over the wheels is the lever.
            height += eng::Dot(centre - c->groundHit().point, up);
            ++grounded;
        }
    if (grounded == 0) return;
    height /= float(grounded);
    // The formula needs radians. For 1000 kg turning at 30 degrees per second at 20 m/s,
    // rollStability 0.5 moves about 5236 N.
    float yawRate = glm::radians(eng::Dot(rb.angularVelocity(), up));
    float cornering = rollStability * rb.mass * yawRate * forwardSpeed;
    eng::Vec3 side = transform().right() * cornering;
    rb.AddForceAtPosition(side, centre);
    rb.AddForceAtPosition(-side, centre - up * height);
}

bool VmdCarController::AllGrounded() const {
    bool any = false;
    for (auto& w : allWheels) {
        eng::RaycastWheel* c = w ? w->collider() : nullptr;
        // Disabled wheels have no say. If no active wheel is left the answer is false, which keeps
        // the assists off.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (!c->isGrounded()) return false;
        any = true;
    }
    return any;
}

float VmdCarController::TyreSlip() const {
    // Relies on the caller having checked the body, as Squeal does.
    eng::RigidBody& rb = *body_;
    float slip = 0;
    int grounded = 0;
    for (auto& w : allWheels) {
        eng::RaycastWheel* c = w ? w->collider() : nullptr;
        if (!c || !c->isGrounded()) continue;
        eng::Vec3 v = rb.GetPointVelocity(c->groundHit().point);
        // The direction this wheel rolls in: the car's forward turned by the steering angle. Speed
        // across it is slip.
        eng::Vec3 along = eng::AngleAxis(c->steerAngle, transform().up()) * transform().forward();
        float side = std::fabs(eng::Dot(v, eng::Cross(transform().up(), along)));
        // A wheel held by the hand brake does not roll, so its speed along the ground is slip as
        // well. The larger of the two counts, not their sum.
        float locked = handbrakeShown_ && w->handbrake ? std::fabs(eng::Dot(v, along)) : 0;
        slip += std::max(side, locked);
        ++grounded;
    }
    return grounded > 0 ? slip / float(grounded) : 0;
}

void VmdCarController::Squeal(float dt) {
    eng::AudioSource* sound = skidSound.Get();
    if (!sound || !body_) return;
    // Slip up to 0.6 m/s stays silent. With skidSlip 4, a slip of 2.6 m/s asks for half volume.
    float target = engineRunning_ ? eng::Clamp01((TyreSlip() - 0.6f) / skidSlip) : 0;
    // Four units a second means a quarter of a second from silence to full, which keeps brief
    // slips from clicking.
    sound->volume = eng::MoveTowards(sound->volume, target, 4 * dt);
    if (sound->volume > 0.01f && !sound->isPlaying()) sound->Play();
    if (sound->volume <= 0.01f && sound->isPlaying()) sound->Stop();
}

void VmdCarController::OnUpdate() {
    float dt = world().time().deltaTime;
    Squeal(dt);
    eng::AudioSource* sound = engineSound.Get();
    if (!sound || !engineRunning_) return;
    float share = maxSpeed > 0 ? eng::Clamp01(std::fabs(speedKmh()) / maxSpeed) : 0;
    // Revs climb through three gears rather than in one long whine.
    constexpr int kGears = 3;
    float inGear = std::fmod(share * kGears, 1.0f);
    // The first gear climbs from zero, the later ones start again at 0.45. Half of top speed is
    // halfway through the second gear and gives 0.725.
    float revs = share < 1.0f / kGears ? share * kGears : 0.45f + 0.55f * inGear;
    float target = eng::Lerp(idlePitch, topPitch, revs * 0.7f + share * 0.3f) + 0.1f * std::fabs(throttleShown_);
    // Eased, so the drop at a gear change is heard as a quick slide and not as a jump.
    sound->pitch = eng::MoveTowards(sound->pitch, target, 3 * dt);
}
