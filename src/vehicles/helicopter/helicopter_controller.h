#pragma once
// Flies the player's helicopter on one rigid body: an engine that spools up and down, lift from two keys, a hover
// that nearly holds the weight when no key is pressed, yaw and thrust from the two movement axes, and a visual
// tilt of the model toward where it goes. Enabling it starts the engine; the rotors and the engine sound follow
// the engine's power.

#include <string>

#include "engine/input/keys.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
class ParticleSystem;
class RigidBody;
}  // namespace eng

namespace Skarn {

class GroundDetector;
class HeliRotorController;

class HelicopterController : public eng::Component {
public:
    static constexpr float kFullPower = 50;     ///< The engine's power once started.
    static constexpr float kStartedPower = 48;  ///< Power at which a starting engine counts as started.

    std::string HorizontalAxis = "Horizontal";  ///< Turning.
    std::string VerticalAxis = "Vertical";      ///< Forward and backward thrust.
    eng::Key EngineStartKey = eng::Key::E;
    eng::Key LiftUpKey = eng::Key::Space;
    eng::Key LiftDownKey = eng::Key::LeftControl;
    std::string LiftUpButton = "LiftUp";  ///< The on-screen lift buttons' names, held like the keys.
    std::string LiftDownButton = "LiftDown";
    eng::Ref<eng::AudioSource> audioSource;  ///< The engine's loop.
    eng::Ref<eng::RigidBody> HelicopterModel;
    eng::Ref<HeliRotorController> MainRotorController;
    eng::Ref<HeliRotorController> SubRotorController;
    float TurnForce = 3;                 ///< Yaw strength, and the rate at which the yaw drive follows the input, 1/s.
    float ForwardForce = 10;             ///< m/s² at full forward input; taken from Speed at start.
    float BackwardForceMultiplier = 10;  ///< Extra factor on backward thrust.
    float ForwardTiltForce = 20;         ///< Degrees of pitch at full forward input.
    float TurnTiltForce = 30;            ///< Degrees of roll at full turn input.
    float Speed = 20;                    ///< Becomes ForwardForce.
    float turnTiltForcePercent = 1.5f;   ///< Turn scaling while flying forward.
    eng::Ref<eng::ParticleSystem> Particle_Motor_Left;
    eng::Ref<eng::ParticleSystem> Particle_Motor_Right;
    eng::Ref<GroundDetector> groundDetector;  ///< Found on the same object when not set.
    float targetEngineForce = 0;              ///< Engine power being approached.
    float targetLift = 0;                     ///< m/s² of lift, 0..50.
    bool engineStarted = false;
    bool engineStarting = false;
    float EngineStartupSpeed = 6;   ///< Power gained a second while starting.
    float EngineShutdownSpeed = 3;  ///< Power lost a second when shut down on the ground.
    float LiftChangeSpeed = 12;     ///< Lift gained a second while the lift key is held, m/s³.
    eng::Vec2 hMove{0};             ///< Input: x turn, y forward.
    eng::Vec2 hTilt{0};             ///< Smoothed roll (x) and pitch (y), degrees.
    float hTurn = 0;                ///< Smoothed yaw drive.
    bool IsOnGround = false;

    /// The scene's helicopter, or nullptr.
    static HelicopterController* Instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedStep() override;
    void OnDestroy() override;

    void StartEngine();
    void StopEngine();
    /// Off for good: the engine stopped, the rotors still and the engine quiet.
    void Park();
    float EngineForce() const { return engineForce_; }
    /// Sets the engine's power and the rotors' speeds with it.
    void SetEngineForce(float power);

private:
    void UpdateEngine(float dt);
    void UpdateLift(float dt);
    void UpdateSound(float dt);
    void PlayMotorParticles();
    void ReadGround();
    void ApplyLift(eng::RigidBody& body);
    void ApplyMove(eng::RigidBody& body, float dt);
    void ApplyTilt(float dt);
    bool LiftUpHeld() const;
    bool LiftDownHeld() const;

    static inline eng::Ref<HelicopterController> instance_;
    float engineForce_ = 0;
    bool wasOnGround_ = false;
    int64_t stoppedFrame_ = -1;  ///< The frame StopEngine ran in; the start key is not read in it.
};

}  // namespace Skarn
