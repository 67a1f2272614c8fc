#pragma once
// A car of the traffic: its driving figures, the points the drive and the sensing use, its horn and lights, and what
// it tells the cars behind it (it is a road user like any other). The traffic manager drives it while it is in
// traffic; the player's drive source takes it over when the hero gets in.

#include <vector>

#include "city/traffic/i_traffic_participant.h"
#include "city/traffic/traffic_system_constants.h"
#include "common/ports/vehicle_ports.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
class RigidBody;
}  // namespace eng
namespace OpenWorldZorv {
class Sound;
}

namespace Trov::TrafficSystem {

class VehicleLightsComponent;

class VehicleComponent : public eng::Component, public ITrafficParticipant, public ITrafficCarComponent {
public:
    VehicleComponent();

    OpenWorldZorv::Sound* HornSound = nullptr;
    eng::Ref<eng::Transform> frontTrigger;  ///< The front of the car, where the look ahead starts.
    VehicleTypes vehicleType = VehicleTypes::Car;
    float maxSteer = 35;                           ///< deg of the front wheels at full lock.
    int minPossibleSpeed = 40;                     ///< km/h; the slowest top speed a copy may get.
    int maxPossibleSpeed = 80;                     ///< km/h.
    float triggerLength = 4;                       ///< m of look ahead at a standstill.
    float maxTriggerLength = 10;                   ///< m of look ahead at top speed.
    float accelerationTime = 8;                    ///< s from a standstill to top speed.
    float brakeTime = 3;                           ///< s from top speed to a standstill at full brake.
    float steeringTime = 0.5f;                     ///< s the front wheels take to swing round to where they are aimed.
    float distanceToStop = 3;                      ///< m short of an obstacle at which it halts.
    float springStiffness = 8;                     ///< 1/s: how quickly the body settles onto the ground under it.
    float sideLeaningFactor = 0.6f;                ///< deg of body roll per m/s² of cornering.
    float forwardLeaningFactor = 0.4f;             ///< deg of body pitch per m/s² of braking or pulling away.
    float wheelDistance = 2.7f;                    ///< m between the axles.
    float wheelRadius = 0.33f;                     ///< m.
    std::vector<eng::Ref<eng::Transform>> wheels;  ///< Drawn wheels; the first two steer.
    eng::Ref<eng::Transform> bodyHolder;           ///< Leans and sways; none keeps the body still.
    eng::Ref<VehicleLightsComponent> lights;
    eng::Ref<eng::AudioSource> engineSound;
    eng::Ref<eng::Object> standCollider;  ///< What holds the car up while it is parked; hidden while it is in traffic.
    float width = 1.8f;                   ///< m across, for the look ahead.
    float idlePitch = 0.7f;
    float topPitch = 1.8f;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnContactEnter(const eng::Contact& contact) override;

    // ITrafficParticipant
    bool AlreadyCollidingWith(const std::vector<eng::Collider*>& colliders) override;
    float GetCurrentSpeedMS() override;
    eng::Vec3 GetHeading() override;

    float GetMaxSpeedMS() const { return _maxSpeedMs; }
    /// A top speed between the slowest and the fastest, drawn when the car joins traffic.
    void SetMaxSpeed(float kmh) { _maxSpeedMs = kmh / 3.6f; }
    eng::Vec3 GetForwardVector() const;
    eng::Vec3 GetFrontPosition() const;
    eng::RigidBody* body() const { return _rb.Get(); }
    const std::vector<eng::Collider*>& colliders() const { return _colliders; }
    void SetBlinker(BlinkType type);
    /// The horn, once each time the player becomes the obstacle ahead.
    void OnPlayerDetect();
    void OnPlayerDetectionRemoved() {}
    /// The engine's pitch and the drawn wheels, from the speed and the steering the drive just set.
    void ShowMotion(float speed, float steerAngle, float dt);
    /// Called by the drive with the wheels' turn angle; two-wheelers lean here.
    virtual void ApplyAdditionalForces(float turnAngle, float physicsStep) {
        (void)turnAngle;
        (void)physicsStep;
    }

    /// The car's place in the traffic system, or -1 outside it.
    int listIndex = -1;

protected:
    eng::Ref<eng::RigidBody> _rb;
    std::vector<eng::Collider*> _colliders;
    float _maxSpeedMs = 60 / 3.6f;
    std::vector<eng::Vec3> _wheelRest;  ///< Local positions of the drawn wheels.
    float _wheelSpin = 0;               ///< deg.
    float _lastSpeed = 0;
};

}  // namespace Trov::TrafficSystem
