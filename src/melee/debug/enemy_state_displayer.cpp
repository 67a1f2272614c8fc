/*
 * Looks up the CombatAIController on its own object once, at start, and keeps the reference in
 * enemy; it describes no fields.
 */
#include "melee/debug/enemy_state_displayer.h"

#include "engine/scene/registry.h"
#include "melee/ai/combat_ai_controller.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<EnemyStateDisplayer> registration("EnemyStateDisplayer");
}

void EnemyStateDisplayer::Describe(eng::Fields&) {}

void EnemyStateDisplayer::OnStart() {
    enemy.Reset(Get<QM_CombatCore::CombatAIController>());
}

}  // namespace QM_CombatSystem
