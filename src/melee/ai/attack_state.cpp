/*
 * Runs an AI's melee attack as a routine spread over frames. Enter stores the brain and finds the
 * MeleeFighter, Execute starts the routine when none is running, and Attack asks for the combo's
 * strikes one by one before handing the brain back to combat movement. The isAttacking flag ties
 * these together, being set for as long as the routine works.
 */
#include "melee/ai/attack_state.h"

#include "engine/data/fields.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/melee_fighter/melee_fighter.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<AttackState> registration("AttackState");

using QM_CombatCore::AIStates;
using QM_CombatCore::FighterAction;
}  // namespace

void AttackState::Describe(eng::Fields& f) {
    f("isAttacking", isAttacking);
}

void AttackState::Enter(QM_CombatCore::CombatAIController* owner) {
    combatAI = owner;
    if (!meleeFighter) meleeFighter.Reset(Get<MeleeFighter>());
    if (!meleeFighter) eng::log::Error("[AttackState] {} has no MeleeFighter to attack with", name());
}

void AttackState::Execute() {
    FighterCore* fighter = combatAI ? combatAI->Fighter.Get() : nullptr;
    // Execute is called again while the routine runs, so isAttacking keeps a second one from
    // starting beside it.
    if (isAttacking || !fighter || !fighter->CurrentWeapon() || !meleeFighter) return;
    if (fighter->IsBlocking()) fighter->SetIsBlocking(false);
    StartRoutine(Attack());
}

eng::Routine AttackState::Attack() {
    isAttacking = true;
    MeleeFighter* melee = meleeFighter.Get();
    FighterCore* fighter = combatAI ? combatAI->Fighter.Get() : nullptr;
    if (melee && fighter) {
        melee->TryToAttack(fighter->Target(), false, false, false, false);
        // Read once, after the first strike is asked for; later changes to the list do not alter
        // the number of steps.
        const size_t comboLength = melee->CurrAttacksList.size();
        // Starts at 1 because the first strike is already under way: a list of three leads to two
        // more requests.
        for (size_t step = 1; step < comboLength; ++step) {
            while (fighter->Action == FighterAction::Attacking && !melee->IsInCounterWindow())
                co_await eng::NextFrame();
            // The wait also ends when the fighter stops attacking, for instance because it was
            // hit, and then the rest of the combo is dropped.
            if (fighter->Action != FighterAction::Attacking) break;
            melee->TryToAttack(fighter->Target(), false, false, false, false);
            // Without this frame the next step could find the same counter window still open and
            // ask again at once.
            co_await eng::NextFrame();
        }
        // The last strike has to play out before isAttacking is cleared.
        while (melee->AttackState != AttackStates::Idle)
            co_await eng::NextFrame();
    }
    isAttacking = false;
    // Something else may have switched the brain during the strikes, such as a hit or a death, and
    // that state must not be overridden.
    if (combatAI && combatAI->IsInState(AIStates::Attack)) combatAI->ChangeState(AIStates::CombatMovement);
}

}  // namespace QM_CombatSystem
