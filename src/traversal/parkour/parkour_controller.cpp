#include "traversal/parkour/parkour_controller.h"

#include "core/damage/damagable.h"
#include "core/player/i_character.h"
#include "core/player/player_controller.h"
#include "core/sensing/scan_records.h"
#include "engine/data/fields.h"
#include "engine/physics/character_capsule.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "traversal/climbing/climb_controller.h"
#include "traversal/parkour/parkour_input_manager.h"

namespace QM_ParkourSystem {
namespace {
eng::ComponentRegistration<ParkourController> registration("ParkourController");
}

void ParkourController::Describe(eng::Fields& f) {
    SystemBase::Describe(f);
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
    f("inPredictiveJump", inPredictiveJump);
    f("inAirOfPredictiveJump", inAirOfPredictiveJump);
}

void ParkourController::FindCollaborators() {
    player.Reset(Get<QM_Core::ICharacter>());
    playerController.Reset(Get<QM_Core::PlayerController>());
    damagable.Reset(Get<QM_Core::Damagable>());
    inputManager.Reset(Get<ParkourInputManager>());
    climbController.Reset(Get<ClimbController>());
    controller = Get<eng::CharacterCapsule>();
}

void ParkourController::OnEnable() {
    FindCollaborators();
}

void ParkourController::OnDisable() {
    // Deactivation ends the moves' routines without their closing steps.
    if (!object().activeInHierarchy() && (ControlledByParkour() || isInAnimState)) OnResetFighter();
}

void ParkourController::HandleFixedUpdate() {
    if (!InAction && !IsHanging) DisableRootMotion();
    if (IsHanging || inAirOfPredictiveJump) return;
    if (DetectWall() && !InAction && EnableWallRun && !isInAnimState) StartRoutine(HandleWallRun({}));
}

void ParkourController::OnResetFighter() {
    bool held = ControlledByParkour() || isInAnimState;
    // The wall run and its pushes end here; their settling must not hold off the next run.
    StopAllRoutines();
    isInAnimState = inPredictiveJump = inAirOfPredictiveJump = false;
    InAction = false;
    IsHanging = false;
    if (ClimbController* climb = climbController.Get()) climb->StopClimbing();
    if (held)
        if (QM_Core::Damagable* health = damagable.Get()) health->SetCanTakeHit(true);
    if (QM_Core::ICharacter* character = player.Get()) {
        if (IsInFocus) character->OnEndSystem(*this);
        if (held) character->SetUseRootMotion(false);
    }
}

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

void ParkourController::OnStartSystem(QM_Core::SystemBase& system, bool needHandsForAction) {
    if (QM_Core::Damagable* health = damagable.Get()) health->SetCanTakeHit(false);
    if (QM_Core::ICharacter* character = player.Get()) character->OnStartSystem(system, needHandsForAction);
}

void ParkourController::OnEndSystem(QM_Core::SystemBase& system) {
    if (QM_Core::Damagable* health = damagable.Get()) health->SetCanTakeHit(true);
    if (QM_Core::ICharacter* character = player.Get()) character->OnEndSystem(system);
}

}  // namespace QM_ParkourSystem
