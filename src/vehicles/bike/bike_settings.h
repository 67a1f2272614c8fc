#pragma once
// The motorbike's settings, grouped as the bike controller holds them: its six inputs, the scene parts it moves,
// the wheels' sizes, the suspension, the handling, the speed curves, the sounds and the events it raises.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
class CapsuleCollider;
class Fields;
class RigidBody;
class Transform;
}  // namespace eng

namespace Tulmen_Pro {

class BikerAnimationTargets;
class CameraController;
class RagdollActivator;
using RiderPoseTargets = BikerAnimationTargets;

/// The six inputs, each 0 or 1.
struct BikeInput {
    float Accelerate = 0;
    float Reverse = 0;
    float HandBrake = 0;
    float SteeringLeft = 0;
    float SteeringRight = 0;
    float Wheelie = 0;
    void Describe(eng::Fields& f);
};

struct BikeReferences {
    eng::Ref<eng::Transform> Rotator;           ///< Heading and pitch; turned and aligned to the ground.
    eng::Ref<eng::Transform> WheelieTransform;  ///< Pitched about its local x for wheelies.
    eng::Ref<eng::Transform> LeanTransform;     ///< Rolled about its local z to lean.
    eng::Ref<eng::Transform> FrontWheelParent;  ///< Ray origin and spin axis of the front wheel.
    eng::Ref<eng::Transform> RearWheelParent;
    eng::Ref<eng::Transform> FrontWheel;  ///< The wheel meshes, moved along the suspension and spun.
    eng::Ref<eng::Transform> RearWheel;
    eng::Ref<eng::Transform> BikeSteering;  ///< The handlebar, yawed about its local y.
    eng::Ref<eng::RigidBody> BikeRb;
    eng::Ref<eng::CapsuleCollider> collider;
    std::string skidmarksPrefab;  ///< Template path of the skid mark ribbon.
    std::string tireSmokePrefab;  ///< Template path of the tyre smoke, copied under the rear wheel.
    eng::Ref<RiderPoseTargets> BikerAnimationTargets;
    eng::Ref<Tulmen_Pro::CameraController> cameraController;
    eng::Ref<RagdollActivator> ragdollActivator;
    void Describe(eng::Fields& f);
};

struct BikeGeometry {
    float FrontWheelRadius = 0.5f;  ///< m.
    float FrontWheelWidth = 0.5f;   ///< m.
    float RearWheelRadius = 0.5f;
    float RearWheelWidth = 0.5f;
    float FrontWheelAngle = 15;  ///< Degrees of the suspension's tilt from the vertical.
    float RearWheelAngle = 0;
    void Describe(eng::Fields& f);
};

struct BikeSuspension {
    float SpringForce = 100;         ///< m/s² at full compression.
    float DamperForce = 10;          ///< 1/s.
    float groundStickFactor = 0.2f;  ///< Share of the spring held back, so the bike sits into the ground.
    float MaxCompression = 0.5f;     ///< Beyond it the body is lifted out of the ground.
    void Describe(eng::Fields& f);
};

struct BikeSettings {
    uint32_t drivableLayerMask = ~0u;
    float maxSpeed = 80;        ///< m/s.
    float reverseMaxSpeed = 3;  ///< m/s.
    float acceleration = 10;    ///< m/s².
    float reverseAcceleration = 5;
    float deceleration = 40;  ///< m/s² of braking.
    float handBrakeDeceleration = 10;
    float maxTurnAngle = 20;  ///< Degrees of the handlebar.
    bool useLerpTurning = false;
    float turnLerpSpeed = 5;           ///< 1/s.
    float steeringAnimationSpeed = 5;  ///< 1/s.
    bool canSteerInAir = false;
    bool canLeanInAir = false;
    float turnSpeedInAir = 50;  ///< Degrees a second.
    float maxLeanAngle = 40;    ///< Degrees.
    float leaningAnimationSpeed = 5;
    float frictionCoefficient = 0.5f;
    float driftFrictionFactor = 0.5f;
    float driftTurnFactor = 2;
    float rollingResistance = 1;  ///< m/s².
    float gravity = 9.81f;        ///< m/s².
    float burnoutRotationSpeed = 10;
    float burnoutSmoothness = 1;
    float maxWheelieAngle = 30;  ///< Degrees.
    float wheelieAnimationSpeed = 3;
    float alignRotatorSpeed_Ground = 10;  ///< 1/s.
    float alignRotatorSpeed_Air = 5;
    void Describe(eng::Fields& f);
};

struct BikeCurveKey {
    float time = 0;
    float value = 0;
    void Describe(eng::Fields& f);
};

/// A value over a speed ratio: keys with flat tangents, eased between them and held beyond them.
struct BikeCurve {
    std::vector<BikeCurveKey> keys;
    float Evaluate(float t) const;
    void Describe(eng::Fields& f);
};

struct BikeCurves {
    BikeCurve AccelerationCurve{{{0, 1}, {0.5f, 0.8f}, {1, 0.5f}}};
    BikeCurve ReverseAccelerationCurve{{{0, 1}, {1, 0.2f}}};
    BikeCurve SteeringCurve{{{0, 1}, {1, 0.3f}}};
    BikeCurve FrictionCurve{{{0, 1}, {0.1f, 0.5f}, {1, 0.1f}}};
    BikeCurve LeanCurve{{{0, 0.2f}, {1, 1}}};
    void Describe(eng::Fields& f);
};

struct BikeAudio {
    eng::Ref<eng::AudioSource> engineSound;
    eng::Ref<eng::AudioSource> gearShiftSound;
    float minPitch = 0.5f;
    float maxPitch = 2;
    eng::Ref<eng::AudioSource> SkidSound;
    void Describe(eng::Fields& f);
};

struct BikeEvents {
    eng::Event<> OnTakeOff;
    eng::Event<> OnGrounded;
    eng::Event<> OnGearChange;
    void Describe(eng::Fields& f);
};

}  // namespace Tulmen_Pro
