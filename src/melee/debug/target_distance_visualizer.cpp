/*
 * Looks up the CombatAIController on its own object at creation, not at start, and keeps the
 * reference in combatAI; it describes no fields.
 */
#include "melee/debug/target_distance_visualizer.h"

#include "engine/scene/registry.h"
#include "melee/ai/combat_ai_controller.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<TargetDistanceVisualizer> registration("TargetDistanceVisualizer");
}

void TargetDistanceVisualizer::Describe(eng::Fields&) {}

void TargetDistanceVisualizer::OnCreate() {
    combatAI.Reset(Get<QM_CombatCore::CombatAIController>());
}

}  // namespace QM_CombatSystem
