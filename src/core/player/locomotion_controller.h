#pragma once
// The player's default movement system and the character itself for every other system. It moves the hero with
// the capsule, not with forces: each frame it turns the stick into a camera-relative direction, picks a pace
// (walk, run, sprint), eases the velocity toward it, keeps him from walking off ledges, moves the capsule, turns
// the body and feeds the animator. In the air it applies gravity and a little steering; on landing it settles,
// steps on, or rolls. Short root-motion clips (the quick turn, the stop, the drop from a ledge, the landings) run
// as locomotion actions while every other system waits. Other systems take and give back control through the
// character interface it implements.
//
// The ground step is in this file's .cpp; the air, the actions and the hand-over in locomotion_controller_air.cpp;
// the ledge guard and the balance posture in locomotion_controller_ledge.cpp.

#include <cstdint>
#include <utility>
#include <vector>

#include "common/ports/hero_parts.h"
#include "core/player/i_character.h"
#include "core/player/system_base.h"
#include "engine/data/enum_names.h"
#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace eng {
class Animator;
class CharacterCapsule;
class Object;
class ParticleSystem;
struct RaycastHit;
}  // namespace eng

namespace QM_Core {
class AnimGraph;
class PlayerController;
}  // namespace QM_Core

namespace QM_ThirdPerson {

class EnvironmentScanner;
class ItemEquipper;
class LocomotionInputManager;

/// How narrow footing is found: by probing the ground round the feet, by tagged colliders, or both.
enum class BalanceWalkDetectionType : int32_t { Dynamic = 0, Tagged = 1, Both = 2 };
constexpr auto EnumNames(BalanceWalkDetectionType) {
    return eng::NameList("Dynamic", "Tagged", "Both");
}

class LocomotionController : public QM_Core::SystemBase,
                             public QM_Core::ICharacter,
                             public QM_Core::LocomotionICharacter,
                             public IHeroMover {
public:
    float sprintSpeed = 6.5f;    ///< m/s
    float runSpeed = 4.5f;       ///< m/s
    float walkSpeed = 2;         ///< m/s
    float rotationSpeed = 2.5f;  ///< The body turns at 100 to 200 times this, deg/s.
    float acceleration = 8;      ///< m/s²
    float deceleration = 6;      ///< m/s², with no input.
    bool enableSprint = true;
    std::vector<eng::Ref<eng::ParticleSystem>> sprintParticles;  ///< Play while sprinting on the ground.
    bool setDefaultStateToRunning = true;                        ///< The default pace; the run toggle flips it.
    bool useMultiDirectionalAnimation = false;                   ///< The strafing set; always on in first person.
    float playerDirectionBlend = 1;
    bool faceCameraForwardWhenIdle = false;
    float forwardHipRotationBlend = 0.5f;
    bool rotateHipForBackwardAnimation = true;
    float backwardHipRotationBlend = 0.8f;
    float speedMultiplier = 0.8f;           ///< Of the multi-directional set.
    float sprintDirectionThreshold = 0.9f;  ///< Least alignment of movement and body for sprint speed.
    float gravity = -20;                    ///< m/s²
    bool verticalJump = false;
    float jumpMoveSpeed = 4;         ///< m/s of steering in the air.
    float jumpMoveAcceleration = 4;  ///< m/s²
    bool preventFallingFromLedge = true;
    float slidingMovementThresholdFromLedge = -1;  ///< Least alignment of old and guarded direction to keep moving.
    bool preventLedgeRotation = false;
    bool preventWallSlide = false;  ///< Face the way the capsule really moved.
    bool enableBalanceWalk = true;
    BalanceWalkDetectionType balanceWalkDetectionType = BalanceWalkDetectionType::Dynamic;
    bool enableTurningAnim = true;
    bool playQuickTurnAnimation = true;
    float QuickTurnThreshhold = -0.01f;  ///< Least animator moveAmount for the quick turn.
    bool playQuickStopAnimation = false;
    float runToStopThreshhold = 0.4f;              ///< Least animator moveAmount for the quick stop.
    float groundCheckRadius = 0.2f;                ///< m
    eng::Vec3 groundCheckOffset{0, 0.15f, 0.07f};  ///< m, in the object's space.
    uint32_t groundLayer = 1u << 0;                ///< Layer mask; "Ledge" and "Hotspot" join it at start.
    float footOffset = 0.1f;                       ///< m
    float footRayHeight = 0.8f;                    ///< m
    float minJumpHeightForHardland = 3;            ///< m of fall beyond which a landing is hard.
    float hardFallHeight = 3;                      ///< m below the highest point at which the fall clip starts.
    float headHeightThreshold = 0.75f;             ///< m of headroom a jump needs.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnRootMotion() override;
    void OnIK(int layer) override;

    // System
    float Priority() const override { return 100; }
    QM_Core::SystemState State() const override { return QM_Core::SystemState::Locomotion; }
    /// Balance detection, each physics step the hub passes on.
    void HandleFixedUpdate() override;
    /// The frame step, while no other system is focused.
    void HandleUpdate() override;

    // LocomotionICharacter
    void ChangeMoveSpeed(float walk, float run, float sprint) override;
    void ResetMoveSpeed() override;
    std::pair<eng::Vec3, eng::Vec3> LedgeMovement(eng::Vec3 currMoveDir, eng::Vec3 currVelocity) override;
    void HandleTurningAnimation(bool reset) override;
    bool CheckIsGrounded() override;
    bool IsOnLedge() const override { return isOnLedge_; }
    void SetIsOnLedge(bool value) override { isOnLedge_ = value; }
    void SetMaxSpeed(float maxSpeed, bool reset) override;
    void ReachDestination(eng::Vec3 dest, float speed) override;
    void SetCurrentVelocity(float ySpeed, eng::Vec3 currentVelocity) override;

    // ICharacter
    float Gravity() const override { return gravity; }
    eng::Animator* Animator() const override;
    void SetAnimator(eng::Animator* animator) override;
    bool UseRootMotion() const override { return UseRootMotion_; }
    void SetUseRootMotion(bool value) override { UseRootMotion_ = value; }
    eng::Vec3 MoveDir() const override { return desiredMoveDir_; }
    void SetMoveDir(eng::Vec3 value) { desiredMoveDir_ = value; }
    bool IsGrounded() const override;
    bool PreventAllSystems() const override { return PreventAllSystems_; }
    void SetPreventAllSystems(bool value) override { PreventAllSystems_ = value; }
    bool WaitToStartSystem() const override { return WaitToStartSystem_; }
    void SetWaitToStartSystem(bool value) override { WaitToStartSystem_ = value; }
    void OnStartSystem(QM_Core::SystemBase& system, bool needHandsForAction = false) override;
    void OnEndSystem(QM_Core::SystemBase& system) override;

    // Ground
    /// isGrounded from the ground probe, written to the animator.
    void GroundCheck();
    /// The animator's moveAmount, not the input's.
    float MoveAmount() const;
    eng::Vec3 GroundCheckOffset() const { return groundCheckOffset; }
    void SetGroundCheckOffset(eng::Vec3 value) { groundCheckOffset = value; }
    float GroundCheckRadius() const { return groundCheckRadius; }
    /// Crouched or balancing.
    bool IsCrouching() const { return crouchVal_ > 0.3f; }
    /// Straight into the full crouch, until the next detection.
    void SnapToEdgeCrouch() override;
    /// The running 180-degree turn, when the stick reverses; true when it started.
    bool Turnback();
    void SetTargetRotation(eng::Vec3 moveDir, eng::Quat& targetRotation);
    void HandleTurning();

    // Air, actions and hand-over
    void VerticalJump();
    eng::Routine HandleVerticalJump();
    eng::Routine Landing();
    /// A member to call when an action closes; none for no call.
    using ActionCompletion = void (LocomotionController::*)();
    /// Plays an animator state as an action: every system waits while it runs.
    eng::Routine DoLocomotionAction(std::string anim, bool useRootmotionMovement, bool useCustomRootMovement,
                                    bool isTurning, ActionCompletion onComplete, float crossFadeTime,
                                    bool hasTargetRotation, eng::Quat targetRotation, bool setMoveAmount);
    void OnFocusSystem(QM_Core::SystemBase& systemBase);
    void OnUnFocusSystem(QM_Core::SystemBase& systemBase);
    /// Frees the hands for an action; systems wait while WaitToStartSystem is set.
    void UnEquipCurrentItem();
    eng::Routine FreeHands();
    /// Teleports; the rotation is kept when none is given.
    void SetPosition(eng::Vec3 targetPos);
    void SetPosition(eng::Vec3 targetPos, eng::Quat targetRot) override;
    void EnableRootMotion() { useRootMotion_ = true; }
    void DisableRootMotion() { useRootMotion_ = false; }

    // Read-outs
    eng::Vec3 currentVelocity() const { return currentVelocity_; }
    float ySpeed() const { return ySpeed_; }
    bool isGrounded() const { return isGrounded_; }
    bool preventLocomotion() const { return preventLocomotion_; }
    float crouchVal() const { return crouchVal_; }
    float jumpMaxPosY() const { return jumpMaxPosY_; }
    /// Whether this fall already chose its hard-fall clip; a system that ends in the air lets the next fall choose.
    void SetRandomFallTriggered(bool value) { randomFallTriggered_ = value; }

private:
    enum class Pace { Walk, Run, Sprint };

    void ReadInput();
    void GroundedStep(float dt);
    void AirborneStep(float dt);
    Pace ChoosePace(bool& sprintRequested);
    void UpdateSprintParticles(bool sprinting);
    bool TryDropFromLedge();
    void UpdateVelocity(float dt);
    void QuickStopOrTurn(eng::Vec3 measured, float forwardAmount);
    void GuardLedgeAndChooseFacing();
    void MoveCapsule(eng::Vec3 motion);
    void TurnBody(float dt);
    void HardFallCheck();

    void TurnbackComplete();
    void RunToStopComplete();
    void RollComplete();
    void ResetQuickStopAmount();
    eng::Routine TweenParameter(std::string_view parameter, float duration);
    /// The last steps of an action, a landing or a jump wind-up that ended without running them.
    void CloseInterruptedSteps();
    void CloseAction();
    /// The last step of freeing the hands: the equipper may switch again once the action ends.
    void HandsFreed();

    // Balance
    void DynamicCheck();
    void TaggedCheck();
    void ResizeCapsuleForPosture();
    bool GroundProbe(eng::Vec3 probe, eng::Vec3 dir, float ledgeHeight, uint32_t mask, eng::RaycastHit& hit,
                     bool& steep);

    QM_Core::PlayerController* hub() const { return playerController_.Get(); }
    float DeltaTime() const;
    uint32_t ObstacleMask() const;

    eng::Ref<QM_Core::PlayerController> playerController_;
    eng::Ref<eng::Animator> animator_;
    eng::Ref<EnvironmentScanner> environmentScanner_;
    eng::Ref<eng::CharacterCapsule> characterController_;
    eng::Ref<LocomotionInputManager> inputManager_;
    eng::Ref<ItemEquipper> itemEquipper_;
    eng::Ref<QM_Core::AnimGraph> animGraph_;
    eng::Ref<eng::Object> cameraObject_;

    eng::Vec3 moveInput_{0};
    float moveAmount_ = 0;
    eng::Vec3 desiredMoveDir_{0};
    eng::Vec3 moveDir_{0};
    eng::Vec3 desiredVelocity_{0};
    eng::Vec3 currentVelocity_{0};
    float ySpeed_ = 0;
    float moveSpeed_ = 0;
    float maxSpeed_ = 6.5f;
    float recordedWalkSpeed_ = 2, recordedRunSpeed_ = 4.5f, recordedSprintSpeed_ = 6.5f;
    float sprintModeTimer_ = 0;
    eng::Quat targetRotation_ = eng::Identity();
    eng::Quat velocityRotation_ = eng::Identity();
    float rotationValue_ = 0;
    eng::Vec3 prevAngle_{0};
    bool turnBack_ = false;
    bool isGrounded_ = true;
    bool isOnLedge_ = false;
    bool crouchMode_ = false;
    float crouchVal_ = 0;
    float DynamicCrouchVal_ = 0;
    float controllerDefaultHeight_ = 1.8f;
    float controllerDefaultYOffset_ = 0.9f;
    bool defaultMultiDirectionalStatus_ = false;
    float jumpMaxPosY_ = 0;
    bool randomFallTriggered_ = false;
    bool preventLocomotion_ = false;
    bool useRootMotion_ = false;
    bool useRootmotionMovement_ = false;
    bool WaitToStartSystem_ = false;
    bool PreventAllSystems_ = false;
    bool UseRootMotion_ = false;
    bool savedQuickStopAnimation_ = false;
    bool savedQuickTurnAnimation_ = false;
    bool savedTurningAnim_ = false;
    bool turningAnimationSaved_ = false;

    // What is running, so that closing steps can still be taken when the object is put away mid-way.
    bool windingUp_ = false;
    bool hardLanding_ = false;
    bool rolling_ = false;
    bool freeingHands_ = false;
    int actionSerial_ = 0;  ///< Tells an action's routine whether a newer one replaced it.
    bool actionRunning_ = false;
    ActionCompletion actionCompletion_ = nullptr;
};

}  // namespace QM_ThirdPerson
