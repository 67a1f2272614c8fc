/*
 * Does its work once, on entry, and has no step of its own afterwards; a missing manager, agent or
 * equipper skips just its own part and the others still run.
 */
#include "melee/ai/dead_state.h"

#include "core/items/item_equipper.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/registry.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/ai/combat_ai_manager.h"

namespace QM_CombatCore {
namespace {
eng::ComponentRegistration<DeadState> registration("DeadState");
}

void DeadState::Enter(CombatAIController* owner) {
    if (!owner) return;
    if (CombatAIManager* manager = CombatAIManager::i.Get()) manager->RemoveCombatAI(owner);
    if (owner->NavAgent) owner->NavAgent->SetEnabled(false);
    if (owner->DropWeaponOnDeath())
        if (auto* equipper = owner->Get<QM_ThirdPerson::ItemEquipper>()) equipper->DropItem(nullptr, false);
}

}  // namespace QM_CombatCore
