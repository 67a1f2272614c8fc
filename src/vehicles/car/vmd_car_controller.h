#pragma once
// A drivable car over ray-cast wheels: throttle, brakes and reverse on one axis, steering that narrows with speed,
// a hand brake that locks and loosens the rear, two assists that keep an arcade car pointing where it goes, anti-
// roll bars so that a city corner at speed does not tip it over, and an engine that sounds with its revs.
// It drives only while enabled, with its engine running and control allowed.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
class RigidBody;
}  // namespace eng

class VmdWheel;

class VmdCarController : public eng::Component {
public:
    float engineTorque = 5000;         ///< N·m shared by the driven wheels.
    float maxSpeed = 150;              ///< km/h; no drive above it.
    float reverseSpeed = 30;           ///< km/h.
    float reverseTorqueFactor = 0.6f;  ///< Of the engine torque, backwards.
    float brakeTorque = 3000;          ///< N·m a wheel at full brake.
    float handbrakeTorque = 4000;      ///< N·m a hand-brake wheel.
    float handbrakeSideGrip = 0.3f;    ///< Share of side grip a hand-brake wheel keeps while it is pulled.
    float engineBrakeTorque = 120;     ///< N·m a wheel with neither pedal pressed.
    float steerAngle = 40;             ///< Degrees at rest.
    float highSpeedSteerAngle = 18;    ///< Degrees at top speed.
    float steerSpeed = 3.5f;           ///< Full lock per second, to and from the wheel's aim.
    float steerHelper = 1;             ///< 0..1: how much of a turn of the body the velocity follows.
    float tractionHelper = 0.9f;       ///< 0..1: how hard a slide's spin is damped.
    float antiRoll = 9000;             ///< N per unit of compression difference across an axle.
    float rollStability = 0.8f;        ///< 0..1: share of the cornering roll taken away, as if the body sat lower.
    float downforce = 1.2f;            ///< N per (m/s)².
    std::vector<eng::Ref<VmdWheel>> allWheels;  ///< Found under the car when empty.
    bool canControl = false;                    ///< Player input moves the car only while set.
    std::string throttleAxis = "Vertical";
    std::string steerAxis = "Horizontal";
    std::string handbrakeButton = "Handbrake";
    eng::Ref<eng::AudioSource> engineSound;  ///< A looping engine, pitched by speed.
    float idlePitch = 0.75f;
    float topPitch = 2.1f;
    eng::Ref<eng::AudioSource> skidSound;  ///< A looping tyre squeal, as loud as the tyres slide.
    float skidSlip = 2.5f;                 ///< m/s of sideways or locked sliding at which it is loudest.

    void Describe(eng::Fields& f) override;
    /// Binds the body and the wheels; repeating it keeps everything as tuned.
    void Initialize();
    void StartEngine();
    void KillEngine();
    bool engineRunning() const { return engineRunning_; }
    eng::RigidBody* body() const { return body_.Get(); }
    /// Along the car's forward axis, km/h; negative backwards.
    float speedKmh() const;

    void OnDisable() override;
    void OnFixedStep() override;
    void OnUpdate() override;

private:
    struct Controls {
        float throttle = 0;
        float steer = 0;
        bool handbrake = false;
    };
    Controls ReadControls() const;
    void DriveWheels(const Controls& controls, float forwardSpeed);
    void SteerHelp(float dt);
    void TractionHelp(float forwardSpeed, float dt);
    void HoldDown(float dt);
    void SteadyRoll(float forwardSpeed);
    bool AllGrounded() const;
    /// How fast the tyres on the ground slide, m/s: sideways, or along when locked by the hand brake.
    float TyreSlip() const;
    void Squeal(float dt);

    eng::Ref<eng::RigidBody> body_;
    bool initialized_ = false;
    bool engineRunning_ = false;
    float steer_ = 0;  ///< -1..1, where the wheels point now.
    float lastYaw_ = 0;
    bool lastYawValid_ = false;
    float throttleShown_ = 0;
    bool handbrakeShown_ = false;
};
