#include "traversal/parkour/parkour_controller.h"

#include "core/damage/damagable.h"
#include "core/player/i_character.h"
#include "core/player/player_controller.h"
#include "engine/data/fields.h"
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
}

void ParkourController::FindCollaborators() {
    player.Reset(Get<QM_Core::ICharacter>());
    playerController.Reset(Get<QM_Core::PlayerController>());
    damagable.Reset(Get<QM_Core::Damagable>());
    inputManager.Reset(Get<ParkourInputManager>());
    climbController.Reset(Get<ClimbController>());
}

void ParkourController::OnEnable() {
    FindCollaborators();
}

void ParkourController::OnDisable() {
    // Deactivation ends the moves' routines without their closing steps.
    if (!object().activeInHierarchy() && ControlledByParkour()) OnResetFighter();
}

void ParkourController::HandleFixedUpdate() {
    if (!InAction && !IsHanging) DisableRootMotion();
}

void ParkourController::OnResetFighter() {
    bool held = ControlledByParkour();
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
