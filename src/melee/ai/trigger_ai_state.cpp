/*
 * Three events, chosen by triggerType, lead to the same routine, TriggerState. It goes through the
 * enemies one after another, wakes those that need it, switches those in a permitted state and
 * hands them the target. The trigger destroys its own object at the end.
 */
#include "melee/ai/trigger_ai_state.h"

#include <algorithm>

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore {
namespace {
eng::ComponentRegistration<TriggerAIState> registration("TriggerAIState");
}

void TriggerAIState::Describe(eng::Fields& f) {
    f("triggerType", triggerType);
    f("enemies", enemies);
    f("stateToTrigger", stateToTrigger);
    f("setTarget", setTarget);
    f("target", target);
    f("requiredStatesForTriggering", requiredStatesForTriggering);
}

void TriggerAIState::OnStart() {
    if (triggerType == TriggerType::OnStart) StartRoutine(TriggerState(target));
}

void TriggerAIState::OnTriggerEnter(eng::Collider& other) {
    if (triggerType == TriggerType::OnPlayerEnter) TriggerBy(other);
}

void TriggerAIState::OnTriggerExit(eng::Collider& other) {
    if (triggerType == TriggerType::OnPlayerExit) TriggerBy(other);
}

void TriggerAIState::TriggerBy(eng::Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    // With setTarget off this stays null and the AIs keep whatever target they have.
    FighterCore* player = setTarget ? other.object().Get<FighterCore>() : nullptr;
    StartRoutine(TriggerState(eng::Ref<FighterCore>(player)));
}

bool TriggerAIState::InRequiredState(const CombatAIController& ai) const {
    if (requiredStatesForTriggering.empty()) return true;
    return std::any_of(requiredStatesForTriggering.begin(), requiredStatesForTriggering.end(),
                       [&](AIStates state) { return ai.IsInState(state); });
}

eng::Routine TriggerAIState::TriggerState(eng::Ref<FighterCore> target) {
    // The routine can span several frames, so it walks its own copy and a change to enemies
    // meanwhile cannot upset the loop.
    const std::vector<eng::Ref<CombatAIController>> list = enemies;
    for (const eng::Ref<CombatAIController>& entry : list) {
        CombatAIController* ai = entry.Get();
        if (!ai) continue;
        // A woken AI, or one whose start-up is still to come, gets a frame to build its states.
        if (!ai->object().activeSelf()) {
            ai->object().SetActive(true);
            co_await eng::NextFrame();
        } else if (!ai->StateMachine) {
            co_await eng::NextFrame();
        }
        // Looked up again because the AI may have been destroyed during the wait.
        ai = entry.Get();
        if (!ai || ai->IsInState(AIStates::Dead) || !InRequiredState(*ai)) continue;
        ai->ChangeState(stateToTrigger);
        // Comes after the state change; a null target leaves the AI's present one alone.
        if (setTarget && target && ai->Fighter) ai->Fighter->SetTarget(target.Get());
    }
    // Reached only after the whole list: three sleeping enemies cost one frame each, so the object
    // goes after three frames.
    world().Destroy(object());
}

}  // namespace QM_CombatCore
