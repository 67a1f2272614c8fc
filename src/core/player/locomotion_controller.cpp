/*
 * Turns the stick into capsule movement, body rotation and animator parameters while the hero is
 * on the ground. OnUpdate stores the camera-relative direction and the sprint timer; HandleUpdate
 * then checks the ground and hands over to a landing, the grounded step or the airborne step. The
 * grounded step eases currentVelocity_ toward desiredVelocity_, lets the ledge guard trim it,
 * moves the capsule and lastly turns the body toward moveDir_. Vertical speed lives apart in
 * ySpeed_ and joins the velocity only for the move. Quick stops, quick turns and ledge drops leave
 * this path as routines.
 */
#include "core/player/locomotion_controller.h"

#include <cmath>

#include "core/animation/anim_graph.h"
#include "core/animation/animator_parameters.h"
#include "core/items/item_equipper.h"
#include "core/player/locomotion_input_manager.h"
#include "core/player/player_controller.h"
#include "core/player/qm_camera_type.h"
#include "core/sensing/environment_scanner.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/render/effects.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace QM_ThirdPerson {
namespace {
eng::ComponentRegistration<LocomotionController> registration("LocomotionController");

using P = QM_Core::AnimatorParameters;
constexpr float kTiny = 1e-10f;         // squared length below which a vector counts as zero
constexpr float kFlatEpsilon = 1e-5f;   // m/s; horizontal speed below which there is no direction
constexpr float kSprintAfter = 2;       // s of full stick deflection before running turns into sprinting
constexpr float kParameterDamp = 0.2f;  // s
constexpr float kQuickTurnAngle = 130;  // deg between body and wanted direction

// Gives zero rather than a normalized near-zero vector, so a dot product with the result is simply
// 0 when he stands still.
eng::Vec3 FlatDirection(eng::Vec3 v) {
    eng::Vec3 flat = eng::Flat(v);
    return eng::Length(flat) <= kFlatEpsilon ? eng::Vec3(0) : eng::Normalized(flat);
}
}  // namespace

void LocomotionController::Describe(eng::Fields& f) {
    SystemBase::Describe(f);
    f("sprintSpeed", sprintSpeed, {.unit = "m/s", .min = 0});
    f("runSpeed", runSpeed, {.unit = "m/s", .min = 0});
    f("walkSpeed", walkSpeed, {.unit = "m/s", .min = 0});
    f("rotationSpeed", rotationSpeed, {.min = 0});
    f("acceleration", acceleration, {.unit = "m/s²", .min = 0});
    f("deceleration", deceleration, {.unit = "m/s²", .min = 0});
    f("enableSprint", enableSprint);
    f("sprintParticles", sprintParticles);
    f("setDefaultStateToRunning", setDefaultStateToRunning);
    f("useMultiDirectionalAnimation", useMultiDirectionalAnimation);
    f("playerDirectionBlend", playerDirectionBlend);
    f("faceCameraForwardWhenIdle", faceCameraForwardWhenIdle);
    f("forwardHipRotationBlend", forwardHipRotationBlend);
    f("rotateHipForBackwardAnimation", rotateHipForBackwardAnimation);
    f("backwardHipRotationBlend", backwardHipRotationBlend);
    f("speedMultiplier", speedMultiplier, {.min = 0});
    // Compared with the dot product of two directions, hence the range from -1 to 1; 0.9 allows
    // about 26 degrees between them.
    f("sprintDirectionThreshold", sprintDirectionThreshold, {.min = -1, .max = 1});
    f("gravity", gravity, {.unit = "m/s²"});
    f("verticalJump", verticalJump);
    f("jumpMoveSpeed", jumpMoveSpeed, {.unit = "m/s", .min = 0});
    f("jumpMoveAcceleration", jumpMoveAcceleration, {.unit = "m/s²", .min = 0});
    f("preventFallingFromLedge", preventFallingFromLedge);
    f("slidingMovementThresholdFromLedge", slidingMovementThresholdFromLedge, {.min = -1, .max = 1});
    f("preventLedgeRotation", preventLedgeRotation);
    f("preventWallSlide", preventWallSlide);
    f("enableBalanceWalk", enableBalanceWalk);
    f("balanceWalkDetectionType", balanceWalkDetectionType);
    f("enableTurningAnim", enableTurningAnim);
    f("playQuickTurnAnimation", playQuickTurnAnimation);
    f("QuickTurnThreshhold", QuickTurnThreshhold);
    f("playQuickStopAnimation", playQuickStopAnimation);
    f("runToStopThreshhold", runToStopThreshhold);
    f("groundCheckRadius", groundCheckRadius, {.unit = "m", .min = 0});
    f("groundCheckOffset", groundCheckOffset, {.unit = "m"});
    f("groundLayer", groundLayer);
    f("footOffset", footOffset, {.unit = "m"});
    f("footRayHeight", footRayHeight, {.unit = "m", .min = 0});
    f("minJumpHeightForHardland", minJumpHeightForHardland, {.unit = "m", .min = 0});
    f("hardFallHeight", hardFallHeight, {.unit = "m", .min = 0});
    f("headHeightThreshold", headHeightThreshold, {.unit = "m", .min = 0});
    // What the frame step keeps, for read-outs.
    f("moveAmount", moveAmount_);
    f("MoveDir", desiredMoveDir_);
    f("currentVelocity", currentVelocity_, {.unit = "m/s"});
    f("ySpeed", ySpeed_, {.unit = "m/s"});
    f("moveSpeed", moveSpeed_, {.unit = "m/s"});
    f("maxSpeed", maxSpeed_, {.unit = "m/s"});
    f("sprintModeTimer", sprintModeTimer_, {.unit = "s"});
    f("turnBack", turnBack_);
    f("isGrounded", isGrounded_);
    f("IsOnLedge", isOnLedge_);
    f("crouchMode", crouchMode_);
    f("crouchVal", crouchVal_);
    f("DynamicCrouchVal", DynamicCrouchVal_);
    f("jumpMaxPosY", jumpMaxPosY_, {.unit = "m"});
    f("randomFallTriggered", randomFallTriggered_);
    f("preventLocomotion", preventLocomotion_);
    f("PreventAllSystems", PreventAllSystems_);
    f("WaitToStartSystem", WaitToStartSystem_);
    f("UseRootMotion", UseRootMotion_);
}

void LocomotionController::OnCreate() {
    playerController_.Reset(Get<QM_Core::PlayerController>());
    animator_.Reset(Get<eng::Animator>());
    environmentScanner_.Reset(Get<EnvironmentScanner>());
    characterController_.Reset(Get<eng::CharacterCapsule>());
    inputManager_.Reset(Get<LocomotionInputManager>());
    itemEquipper_.Reset(Get<ItemEquipper>());
    animGraph_.Reset(Get<QM_Core::AnimGraph>());
    // Nothing in the game's queries is meant to hit a trigger.
    if (auto* physics = world().module<eng::Physics>()) physics->queriesHitTriggers = false;
}

// The recorded speeds are what ResetMoveSpeed restores, so they have to be taken before anything
// calls ChangeMoveSpeed.
void LocomotionController::OnStart() {
    recordedSprintSpeed_ = sprintSpeed;
    recordedRunSpeed_ = runSpeed;
    recordedWalkSpeed_ = walkSpeed;
    maxSpeed_ = sprintSpeed;
    if (hub()) cameraObject_ = hub()->cameraObject;
    if (auto* capsule = characterController_.Get()) {
        controllerDefaultHeight_ = capsule->height;
        controllerDefaultYOffset_ = capsule->center.y;
    }
    const eng::Layers& layers = world().layers();
    // A layer index becomes one bit of the mask, index 6 giving 64. A negative index must be
    // skipped, since shifting by it is undefined.
    if (int ledge = layers.Index("Ledge"); ledge >= 0) groundLayer |= 1u << ledge;
    if (int hotspot = layers.Index("Hotspot"); hotspot >= 0) groundLayer |= 1u << hotspot;
    // HandleUpdate overwrites useMultiDirectionalAnimation each time it runs past its early
    // return, so the configured choice is kept here. Setting the public field after this point
    // does not last.
    defaultMultiDirectionalStatus_ = useMultiDirectionalAnimation;
    jumpMaxPosY_ = transform().position().y - 1;
    targetRotation_ = transform().rotation();
    // Seeds the comparison in HandleTurning, so that the starting orientation is not taken for a
    // turn.
    prevAngle_ = transform().eulerAngles();
}

// Input is read apart from HandleUpdate, so MoveDir() keeps following the stick while another
// system has the focus.
void LocomotionController::OnUpdate() {
    ReadInput();
}

void LocomotionController::ReadInput() {
    auto* input = inputManager_.Get();
    eng::Vec2 stick = input ? input->DirectionInput() : eng::Vec2(0);
    moveInput_ = eng::Vec3(stick.x, 0, stick.y);
    moveAmount_ = eng::Length(moveInput_);
    eng::Quat planar = hub() ? hub()->CameraPlanarRotation() : eng::Identity();
    // A diagonal of (1, 1) has length 1.41 and is cut to 1, so diagonal movement is no faster; a
    // half-pushed stick keeps its length and gives a proportionally lower speed.
    desiredMoveDir_ = eng::ClampLength(planar * moveInput_, 1);
    moveDir_ = desiredMoveDir_;
    if (setDefaultStateToRunning && moveAmount_ == 1)
        sprintModeTimer_ += DeltaTime();
    else
        // Walking by default never builds up to a sprint, so the timer starts again from zero.
        sprintModeTimer_ = 0;
}

// The speed is dropped on every disable, but the closing steps run only when the object itself has
// become inactive.
void LocomotionController::OnDisable() {
    currentVelocity_ = eng::Vec3(0);
    // Put away mid-action (a cutscene, a vehicle), the routines end with the object; their last steps must still
    // run, or the hero stays frozen when he comes back.
    if (!object().activeInHierarchy()) CloseInterruptedSteps();
}

uint32_t LocomotionController::ObstacleMask() const {
    // Without a scanner, what its mask starts as: the default layer.
    return environmentScanner_ ? environmentScanner_->ObstacleLayer() : 1u;
}

float LocomotionController::DeltaTime() const {
    return world().time().deltaTime;
}

// Looks the component up again while the ref is empty, without storing what it finds. The result
// can still be null, so callers test it.
eng::Animator* LocomotionController::Animator() const {
    return animator_ ? animator_.Get() : Get<eng::Animator>();
}

void LocomotionController::SetAnimator(eng::Animator* animator) {
    animator_.Reset(animator);
}

// With the default offset and radius, the sphere's centre is 0.15 m up and its radius 0.2 m, so on
// an upright, unscaled hero it reaches 0.05 m below his origin.
bool LocomotionController::CheckIsGrounded() {
    auto* physics = world().module<eng::Physics>();
    if (!physics) return false;
    return physics->CheckSphere(transform().TransformPoint(groundCheckOffset), groundCheckRadius, groundLayer);
}

// Probes afresh at each call and ignores the capsule's contact, so it can differ from
// isGrounded(), which returns what the last GroundCheck stored. The cast is needed because
// CheckIsGrounded is not const, though it changes no member.
bool LocomotionController::IsGrounded() const {
    return const_cast<LocomotionController*>(this)->CheckIsGrounded();
}

void LocomotionController::GroundCheck() {
    // The capsule's own contact below counts too: he stands on whatever his capsule rests on, ground layer or not.
    eng::CharacterCapsule* capsule = characterController_.Get();
    isGrounded_ = CheckIsGrounded() || (capsule && capsule->enabled() && capsule->isGrounded());
    if (auto* a = Animator()) a->SetBool(P::IsGrounded, isGrounded_);
}

float LocomotionController::MoveAmount() const {
    auto* a = Animator();
    return a ? a->GetFloat(P::moveAmount) : 0;
}

void LocomotionController::ChangeMoveSpeed(float walk, float run, float sprint) {
    walkSpeed = walk;
    runSpeed = run;
    sprintSpeed = sprint;
}

void LocomotionController::ResetMoveSpeed() {
    walkSpeed = recordedWalkSpeed_;
    runSpeed = recordedRunSpeed_;
    sprintSpeed = recordedSprintSpeed_;
}

// Lifting the cap takes the present sprintSpeed, not the recorded one, so call ResetMoveSpeed
// first when both are to be undone. Setting a cap also makes walking the default pace, which holds
// the sprint timer at zero.
void LocomotionController::SetMaxSpeed(float maxSpeed, bool reset) {
    maxSpeed_ = reset ? sprintSpeed : maxSpeed;
    setDefaultStateToRunning = reset;
}

// False saves the three flags and switches them off; true puts the saved values back, overwriting
// any change made to the flags in between.
void LocomotionController::HandleTurningAnimation(bool reset) {
    // Saving twice would store the already cleared flags, and restoring before a save would load unset ones.
    if (!reset) {
        if (turningAnimationSaved_) return;
        savedQuickStopAnimation_ = playQuickStopAnimation;
        savedQuickTurnAnimation_ = playQuickTurnAnimation;
        savedTurningAnim_ = enableTurningAnim;
        turningAnimationSaved_ = true;
        playQuickStopAnimation = playQuickTurnAnimation = enableTurningAnim = false;
        // Set without damping, because HandleTurning no longer runs to bring the parameter back to
        // zero.
        if (auto* a = Animator()) a->SetFloat(P::rotation, 0);
    } else {
        if (!turningAnimationSaved_) return;
        playQuickStopAnimation = savedQuickStopAnimation_;
        playQuickTurnAnimation = savedQuickTurnAnimation_;
        enableTurningAnim = savedTurningAnim_;
        turningAnimationSaved_ = false;
    }
}

void LocomotionController::HandleUpdate() {
    // Returning here also skips the ground check, so isGrounded_ and ySpeed_ keep their values
    // until control comes back or other code sets them.
    if (preventLocomotion_ || UseRootMotion_) return;
    float dt = DeltaTime();
    auto* a = Animator();
    bool firstPerson = hub() && hub()->CameraType == QM_Core::QMCameraType::FirstPerson;
    useMultiDirectionalAnimation = firstPerson || defaultMultiDirectionalStatus_;
    if (a) a->SetFloat("locomotionType", useMultiDirectionalAnimation ? 1.0f : 0.0f);
    if (inputManager_ && inputManager_->Crouch()) crouchMode_ = !crouchMode_;

    bool wasGrounded = isGrounded_;
    // Only a downward speed is checked: at the start of a jump the probe still touches the ground,
    // and checking then would count as a landing at once. The grounded step keeps ySpeed_
    // negative, so walking is checked too.
    if (ySpeed_ < 0) GroundCheck();
    HardFallCheck();
    if (!wasGrounded && isGrounded_) {
        // The first value grows with the impact: 10 m/s gives 0.007, and from about 14.3 m/s it
        // stays at 0.01. It has to be read before ySpeed_ is changed.
        if (hub()) hub()->OnLand.Raise(eng::Clamp(std::fabs(ySpeed_) * 0.0007f, 0, 0.01f), 1.0f);
        StartRoutine(Landing());
        return;
    }
    // Walking off an edge would otherwise begin the fall with the grounded step's pressing speed,
    // -10 m/s at the default gravity.
    if (wasGrounded && !isGrounded_) ySpeed_ = -0.5f;

    desiredVelocity_ = eng::Vec3(0);
    if (inputManager_ && inputManager_->JumpKeyDown()) VerticalJump();
    if (isGrounded_)
        GroundedStep(dt);
    else
        AirborneStep(dt);
}

// Reports the request apart from the pace, because a request with enableSprint off yields Run,
// even if walking is the default.
LocomotionController::Pace LocomotionController::ChoosePace(bool& sprintRequested) {
    if (inputManager_ && inputManager_->ToggleRun()) setDefaultStateToRunning = !setDefaultStateToRunning;
    Pace base = setDefaultStateToRunning ? Pace::Run : Pace::Walk;
    sprintRequested = (inputManager_ && inputManager_->SprintKey()) || sprintModeTimer_ > kSprintAfter;
    if (!sprintRequested) return base;
    return enableSprint ? Pace::Sprint : Pace::Run;
}

void LocomotionController::UpdateSprintParticles(bool sprinting) {
    for (auto& ref : sprintParticles) {
        eng::ParticleSystem* p = ref.Get();
        if (!p) continue;
        // Testing isPlaying first means that Play and Stop are called on a change, not on every
        // frame.
        if (sprinting && !p->isPlaying()) p->Play();
        if (!sprinting && p->isPlaying()) p->Stop();
    }
}

// The order matters: the velocity is eased before the ledge guard trims it, the guard runs before
// the capsule moves, and moveDir_ must be final before TurnBody reads it.
void LocomotionController::GroundedStep(float dt) {
    auto* a = Animator();
    eng::Transform& t = transform();
    randomFallTriggered_ = false;
    // Being negative, it also makes HandleUpdate check the ground again next time.
    ySpeed_ = gravity * 0.5f;  // presses the capsule onto the ground
    if (hub()) hub()->IsInAir = false;
    jumpMaxPosY_ = t.position().y - 1;

    bool sprintRequested = false;
    Pace pace = ChoosePace(sprintRequested);
    UpdateSprintParticles(sprintRequested && isGrounded_);
    moveSpeed_ = pace == Pace::Walk ? walkSpeed : runSpeed;
    if (pace == Pace::Sprint) {
        // Sprint speed is granted by how well the present velocity agrees with the body. At the
        // defaults, an agreement of 0.95 gives 4.5 + 2 * 0.95 = 6.4 m/s, while 0.9 or less leaves
        // 4.5. From a standstill the direction is zero, so he first gains speed at the running
        // pace.
        float d = eng::Dot(FlatDirection(currentVelocity_), t.forward());
        d = d > sprintDirectionThreshold ? eng::Clamp01(d) : 0;
        moveSpeed_ += (sprintSpeed - moveSpeed_) * d;
    }
    float runRef = runSpeed;
    if (crouchVal_ > 0.2f) {
        moveSpeed_ = eng::Clamp(moveSpeed_, 0, walkSpeed);
    } else if (useMultiDirectionalAnimation) {
        // Both speeds are scaled, so that a full run still reads as 1 in the animator: 4.5 * 0.8 =
        // 3.6 m/s, divided by a reference of 3.6.
        moveSpeed_ *= speedMultiplier;
        runRef *= speedMultiplier;
    }
    if (a) a->SetFloat(P::idleType, crouchVal_, 0.5f, dt);
    desiredVelocity_ = desiredMoveDir_ * moveSpeed_;
    if (enableTurningAnim) HandleTurning();
    // When the drop starts, the rest of the step is skipped, so the capsule is not moved here in
    // the same frame.
    if (TryDropFromLedge()) return;

    UpdateVelocity(dt);
    // The animator gets the speed the capsule reports, not the one asked for, so pushing against a
    // wall does not play a full run.
    eng::Vec3 measured = characterController_ ? characterController_->velocity() : eng::Vec3(0);
    float forwardAmount = runRef > 0 ? eng::Dot(eng::Flat(measured), t.forward()) / runRef : 0;
    float strafe = runRef > 0 ? eng::Dot(eng::Flat(measured), t.right()) / runRef : 0;
    if (a) {
        a->SetFloat(P::moveAmount, forwardAmount, kParameterDamp, dt);
        a->SetFloat(P::strafeAmount, strafe, kParameterDamp, dt);
    }
    QuickStopOrTurn(measured, forwardAmount);
    GuardLedgeAndChooseFacing();

    desiredVelocity_.y = ySpeed_;
    // Vertical speed is added for this one move and removed right after. Left in, it would count
    // in the next easing and use up the maxSpeed_ limit meant for horizontal speed.
    currentVelocity_.y = ySpeed_;
    MoveCapsule(currentVelocity_ * dt);
    currentVelocity_.y = 0;

    if (preventWallSlide && characterController_) {
        eng::Vec3 v = characterController_->velocity();
        // Below 0.05 m/s the reported direction is not used, and the one chosen before the move
        // stands.
        if (eng::Length(v) > 0.05f) moveDir_ = eng::Vec3(v.x, 0, v.z);
    }
    TurnBody(dt);
    // Set after TurnBody, so a change made here affects the turning from the next step on. With a
    // system equipped, the flag is left alone.
    if (hub() && !hub()->CurrentEquippedSystem) {
        bool firstPerson = hub()->CameraType == QM_Core::QMCameraType::FirstPerson;
        hub()->AlignTargetWithCameraForward =
            (useMultiDirectionalAnimation && faceCameraForwardWhenIdle) || firstPerson;
    }
}

// Needs the drop key, a pushed stick, footing on a ledge and free space ahead. The space is tested
// twice: by the scanner, and by a 0.5 m ray just above the feet.
bool LocomotionController::TryDropFromLedge() {
    if (!inputManager_ || !inputManager_->Drop() || eng::SqrLength(desiredMoveDir_) < kTiny || preventLocomotion_)
        return false;
    if (!CheckIsGrounded() || !isOnLedge_ || !environmentScanner_) return false;
    ObstacleHitData hit = environmentScanner_->ObstacleCheck(false, 1);
    if (hit.forwardHitFound) return false;
    eng::Transform& t = transform();
    eng::RaycastHit ray;
    auto* physics = world().module<eng::Physics>();
    if (physics &&
        physics->Raycast(t.position() + eng::kUp * 0.1f, t.forward(), ray, 0.5f, environmentScanner_->ObstacleLayer()))
        return false;
    StartRoutine(DoLocomotionAction("Jump Down", true, false, false, nullptr, 0.2f, true,
                                    eng::LookRotation(desiredMoveDir_), false));
    isOnLedge_ = false;
    // With the flag cleared, ground found by a later check in HandleUpdate counts as a landing.
    isGrounded_ = false;
    if (auto* a = Animator()) a->SetBool(P::IsGrounded, false);
    return true;
}

// At the defaults, reaching 4.5 m/s from rest takes about 0.56 s and stopping from it 0.75 s.
// Reversing the stick uses acceleration, since the wanted velocity is not zero.
void LocomotionController::UpdateVelocity(float dt) {
    if (eng::Length(desiredVelocity_) > 0)
        currentVelocity_ = eng::MoveTowards(currentVelocity_, desiredVelocity_, acceleration * dt);
    else
        currentVelocity_ = eng::MoveTowards(currentVelocity_, eng::Vec3(0), deceleration * dt);
    currentVelocity_ = eng::ClampLength(currentVelocity_, maxSpeed_);
}

void LocomotionController::QuickStopOrTurn(eng::Vec3 measured, float forwardAmount) {
    auto* a = Animator();
    if (!a) return;
    bool standing = a->GetFloat(P::idleType) < 0.2f;
    // The damped animator value falls more slowly than the real speed, so it still tells that he
    // was running just after the stick is released.
    bool fastEnough = MoveAmount() > runToStopThreshhold;
    bool noInput = eng::Length(desiredVelocity_) == 0;
    // Input does not rule out a stop: a forward share under 0.1, as when he runs into a wall, is
    // enough. When the stop starts, the quick turn is not tried, so the two cannot start together.
    if (playQuickStopAnimation && standing && fastEnough && (noInput || forwardAmount < 0.1f)) {
        currentVelocity_ = eng::Vec3(0);
        a->SetBool(P::turnback_Mirror, eng::Dot(eng::Flat(measured), transform().right()) > 0.03f);
        a->SetFloat(P::runToStopAmount, MoveAmount());
        StartRoutine(DoLocomotionAction("Run To Stop", false, true, true, &LocomotionController::RunToStopComplete,
                                        0.3f, false, eng::Identity(), false));
    } else if (playQuickTurnAnimation) {
        Turnback();
    }
}

void LocomotionController::RunToStopComplete() {
    // Clears the damped remainder at once; otherwise it could still exceed runToStopThreshhold and
    // start another stop.
    if (auto* a = Animator()) a->SetFloat(P::moveAmount, 0);
}

void LocomotionController::GuardLedgeAndChooseFacing() {
    currentVelocity_.y = 0;
    if (preventFallingFromLedge && hub() && hub()->PreventFallingFromLedge) {
        eng::Vec3 before = currentVelocity_;
        auto [dir, vel] = LedgeMovement(eng::Normalized(currentVelocity_), currentVelocity_);
        // The guarded direction is kept even when the velocity is then zeroed, so the body can
        // still turn toward it.
        moveDir_ = dir;
        // The 0.02 absorbs rounding. At the default of -1 the limit is -1.02, which no dot product
        // of unit directions falls below, so the guarded velocity is used; a threshold of 0.5
        // would stop him once the guard bends his path by more than about 61 degrees.
        if (eng::Dot(eng::Normalized(before), eng::Normalized(dir)) >= slidingMovementThresholdFromLedge - 0.02f)
            currentVelocity_ = vel;
        else
            currentVelocity_ = eng::Vec3(0);
    } else {
        moveDir_ = FlatDirection(currentVelocity_);
    }
}

// Without an enabled capsule nothing moves, but the callers carry on with their velocity and
// animator work.
void LocomotionController::MoveCapsule(eng::Vec3 motion) {
    if (characterController_ && characterController_->enabled()) characterController_->Move(motion);
}

void LocomotionController::TurnBody(float dt) {
    eng::Transform& t = transform();
    if (hub() && (hub()->PreventRotation || hub()->AlignTargetWithCameraForward)) {
        // The target follows the body while something else governs rotation, so that he does not
        // swing back to an old target afterwards.
        targetRotation_ = t.rotation();
        return;
    }
    // With a zero moveDir_ the target may stay unchanged, and the body then finishes its last
    // turn.
    SetTargetRotation(moveDir_, targetRotation_);
    // At the default rotationSpeed this runs from 250 to 500 deg/s; a walk at 2 of 4.5 m/s gives
    // about 361.
    float s = rotationSpeed * 100 +
              (rotationSpeed * 200 - rotationSpeed * 100) * eng::Clamp01(runSpeed > 0 ? moveSpeed_ / runSpeed : 0);
    t.SetRotation(eng::RotateTowards(t.rotation(), targetRotation_, s * dt));
}

// Writes only to targetRotation, which lets Turnback test a direction without disturbing the
// body's own target. A zero moveDir leaves the value as passed in, unless he is to face the camera
// when idle.
void LocomotionController::SetTargetRotation(eng::Vec3 moveDir, eng::Quat& targetRotation) {
    eng::Vec3 c(0);
    if (cameraObject_) c = eng::Flat(cameraObject_->transform().forward());
    // With a level camera and a full stick, directions up to about 110 degrees from the camera's
    // forward count as forward. Beyond that the body faces away from the movement, so that he
    // walks backward.
    bool forwardish =
        !(useMultiDirectionalAnimation && rotateHipForBackwardAnimation) || eng::Dot(moveDir, c) + 0.35f > 0;
    if (eng::Length(moveDir) == 0) {
        if (faceCameraForwardWhenIdle) targetRotation = eng::LookRotation(c);
        return;
    }
    if (!useMultiDirectionalAnimation) {
        targetRotation = eng::LookRotation(moveDir);
        return;
    }
    auto* a = Animator();
    float i = a ? a->GetFloat(P::idleType) : 0;
    eng::Vec3 blended;
    if (forwardish || i > 0.7f) {
        // At the default blend of 1, a standing hero (i = 0) faces fully along the camera, and a
        // full crouch (i = 1) turns him fully along the movement.
        float t = eng::Clamp01(playerDirectionBlend - i);
        blended = moveDir + (c - moveDir) * t;
    } else {
        // With the defaults and no crouch the weight is 1 - 0.8 = 0.2, so the facing is four parts
        // opposite to the movement and one part camera.
        float t = eng::Clamp01(playerDirectionBlend - backwardHipRotationBlend - i);
        blended = -moveDir + (c + moveDir) * t;
    }
    eng::Vec3 f = eng::LookRotation(blended) * eng::kForward;
    eng::Vec3 n = eng::Normalized(moveDir);
    // Turns the facing part of the way back to the movement. With the default 0.5 and no crouch,
    // moving straight along f gives 0.5, while 60 degrees or more off gives 0 and leaves f as it
    // is.
    float t2 = eng::Clamp01(eng::Dot(f, n) - (1 - forwardHipRotationBlend) - i);
    targetRotation = eng::LookRotation(f + (moveDir - f) * t2);
}

void LocomotionController::HandleTurning() {
    eng::Vec3 angles = transform().eulerAngles();
    eng::Vec3 d = angles - prevAngle_;
    float q = eng::SqrLength(d);
    // q is a squared change, so these limits stand for changes of about 0.32 and 0.16 in the
    // angles between two calls. Smaller ones count as no turn, and the damping then eases the
    // parameter to zero.
    float threshold = moveSpeed_ < runSpeed ? 0.1f : 0.025f;
    rotationValue_ = q < threshold ? 0 : (d.y >= 0 ? 0.5f : -0.5f);
    if (auto* a = Animator()) a->SetFloat(P::rotation, rotationValue_, 0.35f, DeltaTime());
    prevAngle_ = angles;
}

// Returns false without changing the movement if any condition fails; only velocityRotation_ may
// have been rewritten.
bool LocomotionController::Turnback() {
    if (eng::SqrLength(moveInput_) < kTiny || eng::SqrLength(desiredMoveDir_) < kTiny) return false;
    eng::Transform& t = transform();
    SetTargetRotation(desiredMoveDir_, velocityRotation_);
    float angle = eng::SignedAngle(t.forward(), velocityRotation_ * eng::kForward, eng::kUp);
    auto* a = Animator();
    bool firstPerson = hub() && hub()->CameraType == QM_Core::QMCameraType::FirstPerson;
    // The default QuickTurnThreshhold of -0.01 lets a hero at rest through, since 0 is above it,
    // and mainly keeps out backward movement.
    if (!a || std::fabs(angle) <= kQuickTurnAngle || firstPerson || MoveAmount() <= QuickTurnThreshhold ||
        a->GetFloat(P::idleType) >= 0.2f)
        return false;
    auto* physics = world().module<eng::Physics>();
    if (!physics) return false;
    eng::Vec3 raised = t.position() + eng::kUp * 0.1f;
    eng::RaycastHit hit;
    // Ground just ahead to plant on, and nothing right in front to turn into.
    if (!physics->Raycast(raised + t.forward() * (0.3f + MoveAmount() / 1.5f), -eng::kUp, hit, 0.3f, eng::kAllLayers))
        return false;
    if (physics->Raycast(raised, t.forward(), hit, 0.6f, eng::kAllLayers)) return false;
    turnBack_ = true;
    a->SetBool(P::turnback_Mirror, angle <= 0);
    StartRoutine(DoLocomotionAction("Running Turn 180", false, true, false, &LocomotionController::TurnbackComplete,
                                    0.2f, false, eng::Identity(), true));
    return true;
}

void LocomotionController::TurnbackComplete() {
    eng::Transform& t = transform();
    // Carries the run on in the new facing, at 3.6 m/s for a moveAmount of 0.8, and moves at once
    // so that there is no frame of standing still.
    currentVelocity_ = t.forward() * runSpeed * MoveAmount();
    MoveCapsule(currentVelocity_ * DeltaTime());
    // Without this, TurnBody could turn him back toward the direction held before the clip.
    targetRotation_ = t.rotation();
    turnBack_ = false;
}

// Takes one frame's step and has no arrival test: the caller repeats it and decides when to stop,
// and a step can pass dest by up to speed * dt.
void LocomotionController::ReachDestination(eng::Vec3 dest, float speed) {
    eng::Transform& t = transform();
    float dt = DeltaTime();
    eng::Vec3 w = eng::Normalized(dest - t.position()) * speed;
    currentVelocity_ = eng::MoveTowards(currentVelocity_, w, acceleration * dt);
    // Moves at the full speed, height difference included; the eased currentVelocity_ is only kept
    // up to date for later steps.
    MoveCapsule(w * dt);
    if (auto* a = Animator(); a && characterController_) {
        eng::Vec3 v = eng::Flat(characterController_->velocity());
        float ref = runSpeed > 0 ? runSpeed : 1;
        a->SetFloat(P::moveAmount, eng::Dot(v, t.forward()) / ref, 0.1f, dt);
        a->SetFloat(P::strafeAmount, eng::Dot(v, t.right()) / ref, 0.1f, dt);
    }
}

void LocomotionController::OnIK(int layer) {
    auto* a = Animator();
    if (!a || !cameraObject_ || layer != 0) return;
    eng::Transform* hips = a->GetBone(eng::Bone::Hips);
    eng::Transform* head = a->GetBone(eng::Bone::Head);
    // If either bone is missing the reach is 0, and the look target is simply the point 5 m in
    // front of the camera.
    float reach = hips && head ? eng::Distance(hips->position(), head->position()) : 0;
    eng::Transform& cam = cameraObject_->transform();
    a->SetLookAtPosition(cam.position() + cam.forward() * 5.0f + eng::kUp * reach);
}

}  // namespace QM_ThirdPerson
