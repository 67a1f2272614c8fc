/*
 * Drives the parkour step and keeps the state that moves share with climbing. An idle step first
 * returns root motion to locomotion, then scans ahead and may start a wall run or an obstacle
 * action; in flight or in a hang it only records the position. Moves run as routines that set
 * flags on entry and clear them in their closing steps. A reset stops those routines midway, so it
 * has to undo by hand what they would have undone.
 */
#include "traversal/parkour/parkour_controller.h"

#include "common/game_debug_zorv.h"
#include "common/ports/velocity_guard.h"
#include "core/animation/animator_parameters.h"
#include "core/damage/damagable.h"
#include "core/player/i_character.h"
#include "core/player/locomotion_controller.h"
#include "core/player/locomotion_input_manager.h"
#include "core/player/player_controller.h"
#include "core/sensing/environment_scanner.h"
#include "core/sensing/scan_records.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/physics/character_capsule.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "traversal/climbing/climb_controller.h"
#include "traversal/parkour/parkour_action.h"
#include "traversal/parkour/parkour_input_manager.h"
#include "traversal/parkour/predictive_action.h"

namespace QM_ParkourSystem {
namespace {
eng::ComponentRegistration<ParkourController> registration("ParkourController");

using P = QM_Core::AnimatorParameters;

constexpr float kObstacleOriginOffset = 1.0f;  // m above the feet, where the obstacle scan looks ahead
}  // namespace

void ParkourController::Describe(eng::Fields& f) {
    SystemBase::Describe(f);
    f("enablePredictiveJump", enablePredictiveJump);
    f("MaxJumpHeight", MaxJumpHeight, {.unit = "m", .min = 0});
    f("minDistanceFromLedgeForJumping", minDistanceFromLedgeForJumping, {.unit = "m", .min = 0});
    f("MaxJumpDistance", MaxJumpDistance, {.unit = "m", .min = 0});
    f("footColliderRadius", footColliderRadius, {.unit = "m", .min = 0});
    f("footColliderOffset", footColliderOffset, {.unit = "m"});
    f("parkourActions", parkourActions);
    f("predictiveActions", predictiveActions);
    f("customPredictiveAction", customPredictiveAction);
    f("jumpTarget", jumpTarget);
    f("RotationSpeed", RotationSpeed, {.unit = "deg/s", .min = 0});
    f("InAction", InAction);
    f("IsHanging", IsHanging);
    f("prevRootMotionVal", prevRootMotionVal);
    f("EnableWallRun", EnableWallRun);
    f("WallRunSpeed", WallRunSpeed, {.unit = "m/s", .min = 0});
    f("desiredWallDistance", desiredWallDistance, {.unit = "m", .min = 0});
    f("wallDistanceSmoothing", wallDistanceSmoothing, {.unit = "1/s", .min = 0});
    f("SphereRadius", SphereRadius, {.unit = "m", .min = 0});
    f("WallRayCastLenght", WallRayCastLenght, {.unit = "m", .min = 0});
    f("dirs", dirs);
    f("WallCheckOrigin", WallCheckOrigin, {.unit = "m"});
    f("BuildingLayerMask", BuildingLayerMask);
    f("isInAnimState", isInAnimState);
    // What the moves are doing, for read-outs.
    f("prevPos", prevPos, {.unit = "m"});
    f("mirrorJump", mirrorJump);
    f("inPredictiveJump", inPredictiveJump);
    f("inAirOfPredictiveJump", inAirOfPredictiveJump);
    f("isGrounded", isGrounded);
    f("isOnLedge", isOnLedge);
    f("ySpeed", ySpeed, {.unit = "m/s"});
    f("matchPosGlobal", matchPosGlobal, {.unit = "m"});
    f("matchFootToTarget", matchFootToTarget);
    f("footMatchWeight", footMatchWeight);
}

// Collaborators can be absent, which is why the methods here test a reference before using it. The
// animator is reached through the character, so the player must be looked up first.
void ParkourController::FindCollaborators() {
    player.Reset(Get<QM_Core::ICharacter>());
    playerController.Reset(Get<QM_Core::PlayerController>());
    damagable.Reset(Get<QM_Core::Damagable>());
    inputManager.Reset(Get<ParkourInputManager>());
    locomotionInputManager.Reset(Get<QM_ThirdPerson::LocomotionInputManager>());
    locomotionController.Reset(Get<QM_ThirdPerson::LocomotionController>());
    environmentScanner.Reset(Get<QM_ThirdPerson::EnvironmentScanner>());
    controller.Reset(Get<eng::CharacterCapsule>());
    climbController.Reset(Get<ClimbController>());
    animator.Reset(player ? player->Animator() : nullptr);
}

void ParkourController::OnEnable() {
    FindCollaborators();
    if (eng::Animator* a = animator.Get()) a->SetFloat(P::fallAmount, 1);
}

void ParkourController::OnDisable() {
    // Deactivation ends the moves' routines without their closing steps.
    if (!object().activeInHierarchy() &&
        (ControlledByParkour() || isInAnimState || inPredictiveJump || inAirOfPredictiveJump))
        OnResetFighter();
}

void ParkourController::OnContactEnter(const eng::Contact&) {
    IVelocityGuard* guard = Get<IVelocityGuard>();
    if (!guard) return;
    guard->ResetVelocityBeforeForce();
    GameDebugZorv::LogError("WallRun: Velocity controller disabled");
}

float ParkourController::DeltaTime() const {
    return world().time().deltaTime;
}

eng::Physics* ParkourController::physics() const {
    return world().module<eng::Physics>();
}

// Without a scanner the mask falls back to 1, the lowest layer bit alone.
uint32_t ParkourController::ObstacleMask() const {
    return environmentScanner ? environmentScanner->ObstacleLayer() : 1u;
}

bool ParkourController::WaitingToStart() const {
    return player && player->WaitToStartSystem();
}

void ParkourController::TurnTowards(eng::Quat target, float degreesPerSecond) {
    eng::Transform& self = transform();
    // The turn is capped per step: 500 deg/s over a 0.02 s step turns at most 10 degrees, and
    // RotateTowards does not overshoot the target.
    self.SetRotation(eng::RotateTowards(self.rotation(), target, degreesPerSecond * DeltaTime()));
}

void ParkourController::HandleFixedUpdate() {
    HandleParkourUpdate();
}

void ParkourController::HandleParkourUpdate() {
    // This also overwrites the saved root-motion value, so a move must set InAction before it
    // calls EnableRootMotion, or an idle step could undo both.
    if (!InAction && !IsHanging) DisableRootMotion();
    // A flight or a hang moves the hero itself, so nothing new may start here. prevPos is still
    // updated, which keeps it current for the first step afterwards.
    if (inAirOfPredictiveJump || IsHanging) {
        prevPos = transform().position();
        isOnLedge = false;
        return;
    }
    QM_ThirdPerson::EnvironmentScanner* scanner = environmentScanner.Get();
    if (!scanner) return;
    QM_ThirdPerson::ObstacleHitData hitData = scanner->ObstacleCheck(true, kObstacleOriginOffset);
    // DetectWall stands first so that the probe runs on each step that gets this far, even with
    // wall running switched off. The run's handle is not kept in move_; stopping it relies on
    // StopAllRoutines.
    if (DetectWall() && !InAction && EnableWallRun && !isInAnimState) StartRoutine(HandleWallRun(hitData));
    // HandleParkourAction refuses by itself while InAction is set, so a held jump does not restart
    // the action on the next step.
    if (inputManager && inputManager->Jump() && player && player->IsGrounded()) HandleParkourAction(hitData);
    prevPos = transform().position();
}

void ParkourController::OnResetFighter() {
    // Both values must be taken before the flags are cleared below, or the reset could not tell
    // that a move had held the hero.
    bool held = ControlledByParkour() || isInAnimState || inPredictiveJump || inAirOfPredictiveJump || move_.Running();
    bool flying = inAirOfPredictiveJump;
    // The moves, the wall run and its pushes end here; their settling must not hold off the next run.
    StopAllRoutines();
    move_ = {};
    isInAnimState = false;
    InAction = false;
    IsHanging = false;
    inPredictiveJump = false;
    inAirOfPredictiveJump = false;
    matchFootToTarget = false;
    footMatchWeight = 0;
    if (ClimbController* climb = climbController.Get()) climb->StopClimbing();
    // Only a hero that a move held is made hurtable again, so resetting an idle one leaves a
    // protection set elsewhere alone.
    if (held) {
        if (QM_Core::Damagable* health = damagable.Get()) health->SetCanTakeHit(true);
        if (eng::Animator* a = animator.Get(); a && object().activeInHierarchy()) {
            // The flight to a hold changes the playback speed to time its hang clip; cut short, it
            // would leave the animator at that speed.
            a->speed = 1;
            a->SetBool(P::isFalling, false);
        }
        if (QM_Core::PlayerController* hub = playerController.Get(); hub && flying) hub->IsInAir = false;
    }
    if (QM_Core::ICharacter* character = player.Get()) {
        if (IsInFocus) character->OnEndSystem(*this);
        // Root motion goes straight to off, because the saved value may have been taken in the
        // middle of the interrupted move.
        if (held) character->SetUseRootMotion(false);
    }
}

// There is one saved value, not a stack. If root motion is off, a first call saves off and turns
// it on; a second call saves on, and ResetRootMotion then leaves it on until an idle step turns it
// off.
void ParkourController::EnableRootMotion() {
    QM_Core::ICharacter* character = player.Get();
    if (!character) return;
    prevRootMotionVal = character->UseRootMotion();
    character->SetUseRootMotion(true);
}

void ParkourController::DisableRootMotion() {
    QM_Core::ICharacter* character = player.Get();
    if (!character) return;
    prevRootMotionVal = character->UseRootMotion();
    character->SetUseRootMotion(false);
}

void ParkourController::ResetRootMotion() {
    if (QM_Core::ICharacter* character = player.Get()) character->SetUseRootMotion(prevRootMotionVal);
}

// `system` need not be this one: the flight to a far hold passes the climbing system, so that
// climbing gets the focus while the protection is still set here.
void ParkourController::OnStartSystem(QM_Core::SystemBase& system, bool needHandsForAction) {
    if (QM_Core::Damagable* health = damagable.Get()) health->SetCanTakeHit(false);
    if (QM_Core::ICharacter* character = player.Get()) character->OnStartSystem(system, needHandsForAction);
}

// Hurtability is a plain switch, not a count, so one call ends the protection however many starts
// came before it.
void ParkourController::OnEndSystem(QM_Core::SystemBase& system) {
    if (QM_Core::Damagable* health = damagable.Get()) health->SetCanTakeHit(true);
    if (QM_Core::ICharacter* character = player.Get()) character->OnEndSystem(system);
}

}  // namespace QM_ParkourSystem
