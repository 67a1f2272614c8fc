#pragma once
// The drivable aeroplane's arcade flight model. One speed along the nose, raised and lowered by two held throttle
// keys, becomes the body's velocity every frame. On the ground the plane taxis, turns about the vertical and
// follows the ground's slope, hovering a hand's breadth above it; at take-off speed it leaves the ground, and in
// the air a lift that is full from a least flying speed cancels its weight. Bank and nose tilt are eased toward
// the stick. A knock cuts the speed and turns the plane along what it struck. The engine's loop rises with the
// speed and the exhaust smokes once it moves.

#include <string>
#include <vector>

#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "vehicles/switching/vehicle_parts.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class RigidBody;
class SoundClip;
}  // namespace eng

namespace Skarn {
class GroundDetector;
class HeliRotorController;
}  // namespace Skarn

class AirplaneController : public eng::Component, public IAirplaneFlight {
public:
    float maxSpeed = 80;               ///< m/s; also scales reverse, engine volume and pitch.
    float minFlySpeed = 15;            ///< m/s from which lift is full.
    float acceleration = 12;           ///< m/s² while throttling up.
    float deceleration = 8;            ///< m/s², the base rate of slowing down.
    float turnSpeed = 60;              ///< Degrees a second of yaw in the air at full input.
    float pitchSpeed = 45;             ///< Degrees a second of pitch in the air at full input.
    float rollAmount = 35;             ///< Degrees of bank at full horizontal input.
    float pitchTiltAmount = 20;        ///< Degrees of nose tilt at full vertical input.
    float smooth = 5;                  ///< 1/s: how fast the attitude eases.
    float groundTurnSpeed = 30;        ///< Degrees a second of yaw while taxiing.
    float groundDrag = 3;              ///< 1/s of linear damping while taxiing below take-off speed.
    float takeoffSpeed = 20;           ///< m/s at which the plane leaves the ground.
    float lightImpactThreshold = 3;    ///< m/s of relative speed below which a knock is ignored.
    float impactSpeedMultiplier = 25;  ///< m/s of relative speed that costs the most speed.
    eng::Key throttleUpKey = eng::Key::Space;
    eng::Key throttleDownKey = eng::Key::LeftShift;
    std::string throttleUpButton = "ThrottleUp";  ///< The on-screen throttle buttons, held like the keys.
    std::string throttleDownButton = "ThrottleDown";
    eng::Ref<eng::RigidBody> rb;
    eng::Ref<Skarn::GroundDetector> groundDetector;  ///< Found among the children when unset.
    std::vector<eng::Ref<eng::ParticleSystem>> smokeParticles;
    eng::Ref<eng::AudioSource> engineSoundSource;
    eng::Ref<eng::AudioSource> engineStarterSource;
    eng::SoundClip* engineClip = nullptr;
    eng::SoundClip* engineStartClip = nullptr;
    float minEnginePitch = 0.4f;                     ///< At standstill.
    float maxEnginePitch = 1.6f;                     ///< At top speed.
    eng::Ref<Skarn::HeliRotorController> propeller;  ///< Spun with the engine; may be empty.

    float currentSpeed = 0;  ///< m/s along the nose; negative while reversing on the ground.
    float tiltZ = 0;         ///< Degrees of bank.
    float tiltX = 0;         ///< Degrees of nose tilt.
    float inputH = 0;
    float inputV = 0;
    bool isInUse = false;
    bool isOnGround = false;
    bool isAccelerating = false;
    bool isBraking = false;

    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedStep() override;
    void OnContactEnter(const eng::Contact& contact) override;
    void OnContactStay(const eng::Contact& contact) override;

    void GetOn() override;
    void Leave() override;
    void StopSounds();

    /// The upward acceleration that holds the plane up at `speed`, m/s², given gravity's magnitude.
    float LiftAt(float speed, float gravity) const;
    /// The speed after a knock at `relativeSpeed`, m/s.
    float SpeedAfterImpact(float speed, float relativeSpeed) const;

private:
    void ReadInput();
    void UpdateSpeed(float dt);
    void GroundMovement(float dt);
    void AirMovement(float dt);
    void UpdateEngineSound(float dt);
    void UpdateSmoke();
    void SpinPropeller(float dt);
    void SettleOnGround(float dt);
    eng::Routine SetUse(bool inUse);

    eng::RoutineHandle useSwitch_;
    bool switchingOn_ = false;  ///< What the pending switch of use will make isInUse.
};
