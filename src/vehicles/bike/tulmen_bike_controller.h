#pragma once
// The arcade motorbike. It pushes its body with accelerations of its own (gravity, a spring-damper suspension over
// two wheel rays, side friction, drive, brakes, rolling resistance) and keeps its heading and pitch in a separate
// transform, the Rotator, which it turns like a bicycle and aligns to the ground; the body itself never turns.
// Over the physics it animates the handlebar, the lean, wheelies and the wheels, plays the engine, the gear
// shifts and the skid, and lays skid marks and tyre smoke. Its input comes through provideInput.

#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "vehicles/bike/bike_settings.h"
#include "vehicles/switching/vehicle_parts.h"

namespace eng {
class ParticleSystem;
}

namespace Tulmen_Pro {

class SkidmarkController;
class UniversalCameraController;

class TulmenBikeController : public eng::Component, public IBikeModel {
public:
    BikeInput bikeInput;
    BikeReferences bikeReferences;
    BikeGeometry bikeGeometry;
    BikeSuspension bikeSuspension;
    BikeSettings bikeSettings;
    BikeCurves bikeCurves;
    BikeAudio bikeAudio;
    std::vector<int> gearSpeeds{40, 80, 120, 160, 220};  ///< m/s thresholds of the gears.
    int currentGear = 1;  ///< Index into gearSpeeds; their count above the last threshold.
    eng::Ref<UniversalCameraController> cameraController;  ///< The game's bike camera, given on entry.
    BikeEvents bikeEvents;

    // State, readable by the rider, the crash ragdoll and the cameras.
    float maxFrontRaycastDistance = 0, maxRearRaycastDistance = 0;  ///< m.
    float wheelbase = 0;                                            ///< m between the wheel meshes.
    float snapDistance = 0;  ///< m the body is lifted when the suspension bottoms out.
    eng::Vec3 groundNormal{0, 1, 0}, groundNormal_front{0, 1, 0}, groundNormal_rear{0, 1, 0};
    eng::Vec3 projectedBikeForward{0, 0, 1}, projectedBikeUp{0, 1, 0};
    float projectedForwardOffsetAngle = 0;  ///< Degrees between the Rotator's forward and the wheel line at rest.
    eng::RaycastHit frontWheelHit, rearWheelHit;
    bool bikeIsGrounded = false, frontWheelIsGrounded = false, rearWheelIsGrounded = false;
    bool isDoingWheelie = false;
    bool canAccelerate = true;
    float compression_f = 0, compression_r = 0, compression_Total = 0;
    eng::Vec3 localBikeVelocity{0};  ///< m/s, in the Rotator's axes.
    int CurrentSteerInput = 0;       ///< -1 left, 1 right.
    eng::Ref<SkidmarkController> skidmarkController;
    eng::Ref<eng::ParticleSystem> tireSmoke_ps;
    bool wasGrounded = false;
    bool bikeSnappedToGround = false;
    float compressionForSnap = 0;
    bool isApplyingBrake = false, isApplyingHandBrake = false;
    float currentSteerAngle = 0;  ///< Degrees of the handlebar at the current speed.
    float steerSmoother = 0;
    bool isDoingBurnout = false;
    bool isBournoutRotating = false;
    float burnoutLerp = 0, rotationAmount = 0, rotationDirection = 0;
    float leanSmoother = 0;
    float currentLeanAngle = 0;  ///< Degrees, signed.
    int currentGearTemp = 0;     ///< The last gear reported.
    float forwardSlip_frontWheel = 0, forwardSlip_rearWheel = 0;
    float sideSlip_frontWheel = 0, sideSlip_rearWheel = 0;
    float TotalSlip_frontWheel = 0, TotalSlip_rearWheel = 0;
    int skidmarkIndexFront = -1, skidmarkIndexRear = -1;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedStep() override;
    void OnDisable() override;

    void provideInput(float accelerate, float reverse, float handBrake, float steerLeft, float steerRight,
                      float wheelie);
    void StartBike();
    void StopBike();
    int CurrntGearProperty() const { return currentGearTemp; }
    void SetCurrntGearProperty(int gear);

    // IBikeModel
    eng::AudioSource* EngineSound() override;
    void SetCameraController(eng::Component* camera) override;

private:
    struct Wheel {
        eng::Transform* parent;
        eng::Transform* mesh;
        float radius;
        float angle;
        float rayLength;
        eng::RaycastHit* hit;
        bool* grounded;
        eng::Vec3* normal;
    };
    Wheel FrontWheelOf();
    Wheel RearWheelOf();

    // Frame steps (tulmen_bike_controller.cpp).
    void PlaceWheel(const Wheel& wheel, float dt);
    void SurfaceParameters();
    void AlignRotator(float dt);
    void Handlebar(int direction, float dt);
    void Turning(float steer, float dt);
    void Leaning(float direction, float dt);
    void BurnoutRotation(float dt);
    void Wheelie(float dt);
    void WheelSpin(float dt);
    void EngineSound(float dt);
    void WheelSlips();
    void SkidMarks();
    void TireSmoke();
    void SkidSound();

    // Physics steps (tulmen_bike_physics.cpp).
    void SuspensionParameters();
    void SuspensionForce(float step);
    void SideFriction(float step);
    void DriveAndReverse(float step);
    void Resistance(float k, float forwardSpeed);
    void Burnout(float step);
    void Gear();
    eng::Routine shiftingGear();
    void Accelerate(eng::Vec3 acceleration);
    float ForwardSpeed() const { return localBikeVelocity.z; }
    float Speed() const;

    eng::RoutineHandle shifting_;
    eng::Quat handlebarRest_ = eng::Identity();  ///< The handlebar's own rake, which steering turns about.
    bool handlebarRestTaken_ = false;
    float wheeliePitch_ = 0;              ///< Degrees about the WheelieTransform's x; negative lifts the front.
    float frontSpin_ = 0, rearSpin_ = 0;  ///< Degrees of the wheels about their axles.
};

}  // namespace Tulmen_Pro
