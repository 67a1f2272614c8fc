/*
 * Keeps one static map from fighter instance id to brain: registration fills it ahead of time, and
 * a lookup that misses searches the fighter's object and stores the answer.
 */
#include "melee/ai/combat_ai_lookup.h"

#include "engine/scene/object.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore {

void CombatAILookup::Init() {
    combatAILookup.clear();
}

void CombatAILookup::Register(CombatAIController* ai, FighterCore* fighter) {
    if (!ai) return;
    if (!fighter) fighter = ai->Get<FighterCore>();
    if (!fighter) return;
    combatAILookup.try_emplace(fighter->InstanceId(), ai);
}

CombatAIController* CombatAILookup::Get(FighterCore* fighter) {
    if (!fighter) return nullptr;
    auto it = combatAILookup.find(fighter->InstanceId());
    if (it != combatAILookup.end()) return it->second.Get();
    CombatAIController* ai = fighter->Get<CombatAIController>();
    // A fighter without a brain is stored too, as an empty reference, so the next call answers
    // null without another search.
    combatAILookup.emplace(fighter->InstanceId(), ai);
    return ai;
}

void CombatAILookup::Remove(FighterCore* fighter) {
    if (fighter) combatAILookup.erase(fighter->InstanceId());
}

}  // namespace QM_CombatCore
