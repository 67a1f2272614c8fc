// Attack requests, the choice of the enemy to attack, and the hand-over of control around melee actions.

#include <algorithm>
#include <limits>

#include "core/damage/damagable.h"
#include "core/items/item_equipper.h"
#include "core/player/locomotion_controller.h"
#include "core/player/player_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_capsule.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/ai/combat_ai_lookup.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/melee_fighter/attack_data.h"
#include "melee/melee_fighter/melee_combat_settings.h"
#include "melee/melee_fighter/melee_fighter.h"
#include "melee/melee_fighter/melee_weapon.h"
#include "melee/melee_fighter/melee_weapon_object.h"
#include "melee/player/combat_controller.h"

namespace QM_CombatSystem {
namespace {
using QM_CombatCore::CombatAIController;
using QM_CombatCore::CombatAILookup;
using QM_CombatCore::FighterAction;
using QM_CombatCore::FighterCore;
using QM_Core::SystemState;
}  // namespace

// Drops the press unless the hero is free to fight, then picks a target, settles whether this is a
// counter, and leaves the choice of the attack to the melee fighter.
void CombatController::OnAttackPressed(float, bool isHeavyAttack, bool isCounter, bool isCharged,
                                       bool isSpecialAttack) {
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    QM_Core::PlayerController* hub = playerController.Get();
    FighterCore* fighter = fighterCore.Get();
    MeleeFighter* melee = meleeFighter.Get();
    if (!locomotion || !hub || !fighter || !melee || locomotion->PreventAllSystems()) return;
    // While another system's item is equipped the press is not for melee. An empty equipped system
    // lets it through.
    if (QM_Core::EquippableSystemBase* equipped = hub->CurrentEquippedSystem.Get(); equipped && equipped != this)
        return;
    const SystemState state = hub->CurrentSystemState;
    if (state != SystemState::Locomotion && state != SystemState::Combat && state != SystemState::Cover) return;
    // With a shared input the isCounter flag passed in does not settle anything: the target test
    // below is skipped for it, and the flag is worked out again further down.
    const bool sameInput = MeleeCombatSettings::SameInputForAttackAndCounterNow();
    if (isCounter && !fighter->Target() && !sameInput) return;
    if (!locomotion->IsGrounded() || fighter->IsDead) return;

    eng::Vec3 direction = locomotion->MoveDir();
    // The limit applies to the squared length, so input shorter than 0.00001 counts as none. The
    // facing then stands in, since a zero direction forms no meaningful angle with an enemy.
    if (eng::Dot(direction, direction) < 1e-10f) direction = transform().forward();
    // Chosen anew at each press that gets this far, so pushing toward another enemy can move the
    // attack to him.
    fighter->SetTarget(EnemyAlong(direction));
    if (sameInput) {
        // The blow coming in is known by CurrAttacker: the player's own fighter is never marked as being attacked.
        FighterCore* attacker = fighter->CurrAttacker.Get();
        const MeleeFighter* incoming = attacker ? attacker->Get<MeleeFighter>() : nullptr;
        // The press counts as a counter only while the attacker is still winding up; before or
        // after that it goes on as an ordinary attack.
        isCounter = incoming && incoming->AttackState == AttackStates::Windup;
    }
    melee->TryToAttack(fighter->Target(), isHeavyAttack, isCounter, isCharged, isSpecialAttack);
}

// The lowest score wins, and since the comparison is strict, the earlier entry keeps its place on
// a tie.
CombatAIController* CombatController::GetEnemyToTarget(eng::Vec3 direction) {
    FighterCore* fighter = fighterCore.Get();
    if (!fighter) return nullptr;
    // Removes the entries from the fighter's own list, not just from this search. It has to come
    // first, because the loop below dereferences each entry without testing it.
    std::erase_if(fighter->TargetsInRange, [](const eng::Ref<FighterCore>& entry) {
        const FighterCore* f = entry.Get();
        return !f || f->object().IsDestroyed() || !f->object().activeInHierarchy() || !f->Damagable ||
               f->Damagable->CurrentHealth() <= 0;
    });
    CombatAIController* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const eng::Ref<FighterCore>& entry : fighter->TargetsInRange) {
        CombatAIController* ai = CombatAILookup::Get(entry.Get());
        // A fighter for whom the lookup finds no combat AI cannot be picked.
        if (!ai) continue;
        const float angle = eng::Angle(direction, eng::Flat(entry->transform().position() - transform().position()));
        float score = 0;
        switch (targetSelectionCriteria) {
            case TargetSelectionCriteria::DirectionAndDistance:
                // The angle is turned into metres so that it can be added to the distance. With
                // the default factor of 0.1, an enemy 2 m away at 90 degrees scores 2 + 9 = 11,
                // and one 5 m away at 10 degrees scores 5 + 1 = 6 and is preferred.
                score = ai->DistanceToTarget + angle * directionScaleFactor;
                break;
            case TargetSelectionCriteria::Direction:
                score = angle;
                break;
            case TargetSelectionCriteria::Distance:
                score = ai->DistanceToTarget;
                break;
        }
        if (score < bestScore) {
            bestScore = score;
            best = ai;
        }
    }
    return best;
}

FighterCore* CombatController::EnemyAlong(eng::Vec3 direction) {
    CombatAIController* ai = GetEnemyToTarget(direction);
    return ai ? ai->Fighter.Get() : nullptr;
}

void CombatController::FindNewTarget() {
    if (FighterCore* fighter = fighterCore.Get()) fighter->SetTarget(EnemyAlong(transform().forward()));
}

// Runs when the fighter reports the start of an action, and takes the character from locomotion if
// the action calls for it. A weapon switch is left out, since the lock on item switching set below
// would fall in the middle of it.
void CombatController::StartSystem() {
    FighterCore* fighter = fighterCore.Get();
    QM_Core::PlayerController* hub = playerController.Get();
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    if (!fighter || !hub || !locomotion || fighter->Action == FighterAction::SwitchingWeapon) return;
    const QM_Core::EquippableSystemBase* equipped = hub->CurrentEquippedSystem.Get();
    if (!equipped || equipped->State() != SystemState::Combat) return;
    if (hub->CurrentSystemState != SystemState::Combat && hub->CurrentSystemState != SystemState::Locomotion) return;
    // An action that leaves the fighter free to do others does not take the character over.
    // Dodging is the exception and takes it either way.
    if (fighter->CanDoActions && fighter->Action != FighterAction::Dodging) return;
    locomotion->SetUseRootMotion(true);
    locomotion->OnStartSystem(*this, false);
    if (itemEquipper) itemEquipper->PreventItemSwitching = true;
    inAction = true;
}

void CombatController::EndSystem() {
    QM_Core::PlayerController* hub = playerController.Get();
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    // Outside the Combat state nothing is touched, so another system's root motion setting stays
    // as it is.
    if (!hub || !locomotion || hub->CurrentSystemState != SystemState::Combat) return;
    // With the stance on, control stays with this system and only the holds of the action are
    // released; CombatMovement then resumes at the next update.
    if (!combatMode) locomotion->OnEndSystem(*this);
    locomotion->SetUseRootMotion(false);
    if (itemEquipper) itemEquipper->PreventItemSwitching = false;
    inAction = false;
}

// Has no test of the hub's state, unlike StartSystem, which turns Cover away; an attack pressed in
// cover therefore takes the character as well.
void CombatController::OnAttackStarted(FighterCore*) {
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    if (!locomotion) return;
    locomotion->SetUseRootMotion(true);
    locomotion->OnStartSystem(*this, false);
    inAction = true;
    if (itemEquipper) itemEquipper->PreventItemSwitching = true;
    // Ends the stance for the length of the attack. If the fighter is already busy, SetCombatMode
    // leaves out its call to OnEndSystem, so the control taken above is kept.
    SetCombatMode(false);
}

void CombatController::OnGotHit(FighterCore* attacker, eng::Vec3, float, bool, QM_Core::HitType hitType) {
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    if (!MeleeWeaponInHands() || hitType != QM_Core::HitType::Melee || !locomotion) return;
    locomotion->OnStartSystem(*this, false);
    SetCombatMode(true);
    // Keeps HandleUpdate from running CombatMovement during the reaction, even though the stance
    // has just been requested; EndSystem clears it.
    inAction = true;
    // The shake takes its strength from the striker's current attack, so a hit without an attacker
    // or a melee fighter behind it causes none.
    const MeleeFighter* striker = attacker ? attacker->Get<MeleeFighter>() : nullptr;
    ShakeCamera(striker ? striker->CurrAttack : nullptr);
}

void CombatController::OnHitGiven(AttackData* attack, FighterCore*) {
    ShakeCamera(attack);
}

void CombatController::ShakeCamera(const AttackData* attack) {
    if (attack && playerController)
        playerController->OnStartCameraShake.Raise(attack->cameraShakeAmount, attack->cameraShakeDuration);
}

void CombatController::OnTargetChanged(FighterCore* target) {
    // Gaining a target asks for the stance and losing it ends the stance, but only with a melee
    // weapon in the hands.
    if (MeleeWeaponInHands()) SetCombatMode(target != nullptr);
}

void CombatController::OnWeaponEquipped(QM_CombatCore::CombatWeapon* weapon) {
    // A weapon without an override leaves moveSpeed as it is, so the previous weapon's removal
    // must be reported first for the base speed to be back in place.
    if (weapon && weapon->overrideMoveSpeed) moveSpeed = weapon->combatMoveSpeed;
}

void CombatController::OnWeaponUnEquipped(QM_CombatCore::CombatWeapon*) {
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    if (locomotion) locomotion->ResetMoveSpeed();
    moveSpeed = _moveSpeed;
    // Control is given back only when this system has the focus, so that putting a weapon away
    // does not end another system's turn.
    if (IsInFocus && locomotion) locomotion->OnEndSystem(*this);
}

// Subscribed to the end of the death animation. The capsule goes off before locomotion is tested,
// so that step does not depend on it, and the lock on all systems stays until OnResetFighter lifts
// it.
void CombatController::Death() {
    QM_ThirdPerson::LocomotionController* locomotion = locomotionICharacter.Get();
    if (eng::CharacterCapsule* capsule = characterController.Get()) capsule->SetEnabled(false);
    if (!locomotion) return;
    locomotion->SetUseRootMotion(false);
    locomotion->SetPreventAllSystems(true);
    locomotion->OnEndSystem(*this);
}

}  // namespace QM_CombatSystem
