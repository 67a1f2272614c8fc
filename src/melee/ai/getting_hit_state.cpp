/*
 * Links the end of a hit reaction to the return to combat movement. Enter subscribes HitComplete
 * to the fighter's event, the handler starts a timed routine, and the routine changes the state
 * unless the brain has died meanwhile. A new entry stops a routine still waiting, so an earlier
 * hit cannot end a later stun.
 */
#include "melee/ai/getting_hit_state.h"

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore {
namespace {
eng::ComponentRegistration<GettingHitState> registration("GettingHitState");
}

void GettingHitState::Describe(eng::Fields& f) {
    f("stunnTime", stunnTime, {.unit = "s", .min = 0});
}

void GettingHitState::Enter(CombatAIController* owner) {
    StopAllRoutines();
    combatAI = owner;
    if (!owner) return;
    // Every entry waits for one end of a reaction; a second hit before the first ends waits twice.
    if (FighterCore* fighter = owner->Fighter.Get()) fighter->OnHitComplete.Add(this, &GettingHitState::HitComplete);
    if (owner->Animator && !owner->Animator->GetBool("combatMode")) owner->Animator->SetBool("combatMode", true);
}

void GettingHitState::HitComplete() {
    StartRoutine(GoToCombatState());
    if (combatAI && combatAI->Fighter) combatAI->Fighter->OnHitComplete.Remove(this, &GettingHitState::HitComplete);
}

eng::Routine GettingHitState::GoToCombatState() {
    co_await eng::Seconds(stunnTime);
    if (combatAI && !combatAI->IsInState(AIStates::Dead)) combatAI->ChangeState(AIStates::CombatMovement);
}

void GettingHitState::OnDestroy() {
    // Takes off whatever subscriptions are left, so the fighter does not call a destroyed state.
    if (combatAI && combatAI->Fighter) combatAI->Fighter->OnHitComplete.RemoveAll(this);
}

}  // namespace QM_CombatCore
