/*
 * Gives a traffic car its measured state and its visible motion. Creation gathers the rigid body,
 * the solid colliders and the wheels' rest positions, which later calls rely on. The drive's speed
 * and steering then feed ShowMotion, which spins and steers the wheels, sways the body and sets
 * the engine's pitch, carrying wheel spin and last speed from one call to the next.
 */
#include "city/traffic/vehicle_component.h"

#include <cmath>

#include "city/traffic/traffic_manager.h"
#include "city/traffic/vehicle_lights_component.h"
#include "common/audio/sound.h"
#include "common/audio/sound_manager_zorv.h"
#include "common/game_debug_zorv.h"
#include "engine/audio/audio_source.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"

namespace Trov::TrafficSystem {
namespace {
eng::ComponentRegistration<VehicleComponent> registration("VehicleComponent");
}

VehicleComponent::VehicleComponent() = default;

void VehicleComponent::Describe(eng::Fields& f) {
    f("HornSound", HornSound);
    f("frontTrigger", frontTrigger);
    f("vehicleType", vehicleType);
    f("maxSteer", maxSteer, {.unit = "deg", .min = 1, .max = 60});
    f("minPossibleSpeed", minPossibleSpeed, {.unit = "km/h", .min = 5});
    f("maxPossibleSpeed", maxPossibleSpeed, {.unit = "km/h", .min = 5});
    f("triggerLength", triggerLength, {.unit = "m", .min = 0.5});
    f("maxTriggerLength", maxTriggerLength, {.unit = "m", .min = 0.5});
    f("accelerationTime", accelerationTime, {.unit = "s", .min = 0.1});
    f("brakeTime", brakeTime, {.unit = "s", .min = 0.1});
    f("steeringTime", steeringTime, {.unit = "s", .min = 0.05});
    f("distanceToStop", distanceToStop, {.unit = "m", .min = 0});
    f("springStiffness", springStiffness, {.unit = "1/s", .min = 0.1});
    f("sideLeaningFactor", sideLeaningFactor, {.unit = "deg·s²/m", .min = 0});
    f("forwardLeaningFactor", forwardLeaningFactor, {.unit = "deg·s²/m", .min = 0});
    f("wheelDistance", wheelDistance, {.unit = "m", .min = 0.5});
    f("wheelRadius", wheelRadius, {.unit = "m", .min = 0.1});
    f("wheels", wheels);
    f("bodyHolder", bodyHolder);
    f("lights", lights);
    f("engineSound", engineSound);
    f("standCollider", standCollider);
    f("width", width, {.unit = "m", .min = 0.3});
    f("idlePitch", idlePitch, {.min = 0.1, .max = 4});
    f("topPitch", topPitch, {.min = 0.1, .max = 4});
}

void VehicleComponent::OnCreate() {
    _rb.Reset(object().GetInParent<eng::RigidBody>(true));
    // Lists are emptied before they are filled, so a repeated call leaves no duplicates. Triggers
    // are left out because they only sense and don't block.
    _colliders.clear();
    std::vector<eng::Collider*> all;
    object().GetAllInChildren(all, true);
    for (eng::Collider* c : all)
        if (!c->isTrigger) _colliders.push_back(c);
    // The km/h figure becomes m/s, 80 giving 22.2; SetMaxSpeed can replace it later.
    _maxSpeedMs = float(maxPossibleSpeed) / 3.6f;
    _wheelRest.clear();
    // An empty wheel slot still gets an entry, which keeps both lists in step by index.
    for (auto& w : wheels)
        _wheelRest.push_back(w ? w->localPosition() : eng::Vec3(0));
}

void VehicleComponent::OnContactEnter(const eng::Contact& contact) {
    if (Internal::TrafficManager* manager = Internal::TrafficManager::Existing())
        manager->VehicleContact(*this, contact);
}

bool VehicleComponent::AlreadyCollidingWith(const std::vector<eng::Collider*>& colliders) {
    (void)colliders;
    return false;
}

float VehicleComponent::GetCurrentSpeedMS() {
    eng::RigidBody* rb = _rb.Get();
    // This is the length of the velocity, so it stays positive in reverse and includes sideways
    // and vertical motion.
    return rb ? eng::Length(rb->velocity()) : 0;
}

eng::Vec3 VehicleComponent::GetHeading() {
    return transform().forward();
}

eng::Vec3 VehicleComponent::GetForwardVector() const {
    return transform().forward();
}

eng::Vec3 VehicleComponent::GetFrontPosition() const {
    // Without a front trigger the car's own origin stands in, so distances ahead are then measured
    // from there.
    return frontTrigger ? frontTrigger->position() : transform().position();
}

void VehicleComponent::SetBlinker(BlinkType type) {
    if (VehicleLightsComponent* l = lights.Get()) l->SetBlinker(type);
}

void VehicleComponent::OnPlayerDetect() {
    GameDebugZorv::Log("Player Detect");
    if (OpenWorldZorv::SoundManagerZorv* sounds = OpenWorldZorv::SoundManagerZorv::Instance())
        sounds->PlaySound(HornSound, transform().position(), true);
}

void VehicleComponent::ShowMotion(float speed, float steerAngle, float dt) {
    // The step is a divisor for the acceleration below.
    if (dt <= 0) return;
    // Distance over radius is the turn in radians: 10 m/s for 0.02 s on a 0.33 m wheel adds about
    // 35 deg. The remainder keeps the angle small on long drives, and reversing counts down.
    _wheelSpin = std::fmod(_wheelSpin + glm::degrees(speed * dt / wheelRadius), 360.0f);
    // Steering is applied outside the spin, so a front wheel rolls about its already turned axle.
    // A wheel without a stored rest position stays where it is.
    for (size_t i = 0; i < wheels.size(); ++i)
        if (eng::Transform* w = wheels[i].Get())
            w->SetLocalPose(i < _wheelRest.size() ? _wheelRest[i] : w->localPosition(),
                            eng::Euler({0, i < 2 ? steerAngle : 0, 0}) * eng::Euler({_wheelSpin, 0, 0}));
    float accel = (speed - _lastSpeed) / dt;
    _lastSpeed = speed;
    // Bikes are left out because their lean is written to the same body holder in
    // ApplyAdditionalForces.
    if (eng::Transform* body = vehicleType == VehicleTypes::Bike ? nullptr : bodyHolder.Get()) {
        // Speed times yaw rate is the cornering acceleration. At 10 m/s, 5 deg and 2.7 m it is 3.2
        // m/s², which a factor of 0.6 turns into 1.9 deg of roll.
        float yawRate = wheelDistance > 0 ? speed * std::tan(glm::radians(steerAngle)) / wheelDistance : 0;
        float roll = eng::Clamp(sideLeaningFactor * speed * yawRate, -4, 4);
        float pitch = eng::Clamp(-forwardLeaningFactor * accel, -3, 3);
        eng::Quat target = eng::Euler({pitch, 0, roll});
        // Each call closes a share of the gap, 0.16 at stiffness 8 and 0.02 s; the clamp stops a
        // long step from overshooting.
        body->SetLocalRotation(eng::Slerp(body->localRotation(), target, eng::Clamp01(springStiffness * dt)));
    }
    if (eng::AudioSource* sound = engineSound.Get()) {
        // Reversing gives a negative share, which clamps to the idle pitch.
        float share = _maxSpeedMs > 0 ? eng::Clamp01(speed / _maxSpeedMs) : 0;
        sound->pitch = eng::Lerp(idlePitch, topPitch, share);
        if (!sound->isPlaying()) sound->Play();
    }
}

}  // namespace Trov::TrafficSystem
