/*
 * Measures how long the player stays in cover while gunmen are fighting him, and orders one of
 * them to flank. Each frame it rebuilds the list of living gunmen who target him, runs or resets
 * the clock, and looks for a flanker once the limit is passed. The list is valid only for the
 * frame that filled it.
 */
#include "shooter/ai/shooter_ai_manager.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/ai/combat_ai_manager.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/ai/line_of_fire.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ShooterAIManager> registration("ShooterAIManager");

using QM_CombatCore::AIStates;
using QM_CombatCore::CombatAIController;
}  // namespace

void ShooterAIManager::Describe(eng::Fields& f) {
    f("shouldFlank", shouldFlank);
    f("timeToStartFlanking", timeToStartFlanking, {.unit = "s", .min = 0});
    // Read-out.
    f("timeInCover", timeInCover, {.unit = "s"});
}

void ShooterAIManager::OnStart() {
    if (QM_CombatCore::CombatAIManager* registry = QM_CombatCore::CombatAIManager::i.Get())
        player.Reset(registry->Player());
}

void ShooterAIManager::OnUpdate() {
    const QM_CombatCore::FighterCore* hero = player.Get();
    if (!shouldFlank || !hero) return;
    const bool inCover = IsInCover(*hero);
    CollectEnemies();
    // With no gunman on him the clock neither runs nor resets: 6 s in cover stay 6 s until someone
    // targets him again.
    if (enemiesInRange.empty()) return;
    if (inCover)
        timeInCover += world().time().deltaTime;
    else
        timeInCover = 0;
    // Sending a flanker does not reset the clock, so the search repeats each frame until he leaves
    // cover.
    if (timeInCover > timeToStartFlanking) SendFlanker();
}

// Entries are added only after their controller and fighter were found, which is why SendFlanker
// uses them without a null test.
void ShooterAIManager::CollectEnemies() {
    enemiesInRange.clear();
    const QM_CombatCore::CombatAIManager* registry = QM_CombatCore::CombatAIManager::i.Get();
    if (!registry) return;
    for (const auto& entry : registry->RangedAIList) {
        CombatAIController* ai = entry.Get();
        const QM_CombatCore::FighterCore* fighter = ai ? ai->Fighter.Get() : nullptr;
        if (fighter && fighter->Target() == player.Get() && !fighter->IsDead) enemiesInRange.push_back(entry);
    }
}

void ShooterAIManager::SendFlanker() {
    // One flanker at a time: a gunman already flanking blocks the next.
    for (const auto& entry : enemiesInRange)
        if (entry->IsInState(AIStates::Flank)) return;
    if (player->IsBusy()) return;
    CombatAIController* nearest = nullptr;
    for (const auto& entry : enemiesInRange) {
        CombatAIController* ai = entry.Get();
        if (!ai->stateDict.contains(AIStates::Flank) || ai->DistanceToTarget >= ai->GetMovementRange()) continue;
        // On equal distances the one listed first is kept.
        if (!nearest || ai->DistanceToTarget < nearest->DistanceToTarget) nearest = ai;
    }
    if (nearest) nearest->ChangeState(AIStates::Flank);
}

}  // namespace QM_ShooterSystem
