/*
 * Once a frame OnUpdate gathers the living melee AIs whose target is the player, and when none of
 * them is attacking and the pause has run out, it puts one into the Attack state.
 * SelectEnemyForAttack filters and scores the gathered list, and a fresh random pause is drawn as
 * soon as an attack is ordered. CanAttack is the other half of the arrangement: it refuses attacks
 * on the player that an AI would start by itself. All of it relies on CombatAIManager for the
 * player and the list of AIs.
 */
#include "melee/ai/melee_ai_manager.h"

#include <algorithm>

#include "core/damage/damagable.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/ai/combat_ai_manager.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<MeleeAIManager> registration("MeleeAIManager");

using QM_CombatCore::AIStates;
using QM_CombatCore::CombatAIController;
using QM_CombatCore::FighterCore;

/// m; the least distance counted in the weight of the waited time, so that a fresh AI's 0 divides nothing.
constexpr float kLeastWeightDistance = 0.01f;
}  // namespace

void MeleeAIManager::Describe(eng::Fields& f) {
    f("isFreeFlowCombat", isFreeFlowCombat);
    f("timeRangeBetweenAttacks", timeRangeBetweenAttacks, {.unit = "s", .min = 0});
    f("criteriaToSelectEnemyToAttack", criteriaToSelectEnemyToAttack);
    f("notAttackingTimer", notAttackingTimer, {.unit = "s"});
    f("attacksOrdered", attacksOrdered);
    f("lastGapBetweenAttacks", lastGapBetweenAttacks, {.unit = "s"});
}

void MeleeAIManager::OnCreate() {
    i.Reset(this);
}

void MeleeAIManager::OnDestroy() {
    // Clears the shared reference only while it still names this instance, so a manager destroyed
    // late does not wipe out its successor.
    if (i.Get() == this) i.Reset();
}

// A null target or a missing registry gives true, since the player cannot be recognised then.
bool MeleeAIManager::CanAttack(const FighterCore* target) const {
    const auto* registry = QM_CombatCore::CombatAIManager::i.Get();
    return !(isFreeFlowCombat && registry && target && target == registry->Player());
}

void MeleeAIManager::OnUpdate() {
    if (!isFreeFlowCombat) return;
    const auto* registry = QM_CombatCore::CombatAIManager::i.Get();
    // Emptied before the player is looked up, so that a frame without a player leaves an empty
    // list, not last frame's.
    enemiesInRange.clear();
    const FighterCore* player = registry ? registry->Player() : nullptr;
    if (!player) return;
    for (const auto& entry : registry->MeleeAIList) {
        CombatAIController* ai = entry.Get();
        const FighterCore* fighter = ai ? ai->Fighter.Get() : nullptr;
        if (fighter && fighter->Target() == player && !fighter->IsDead) enemiesInRange.emplace_back(ai);
    }
    if (enemiesInRange.empty()) return;
    const float dt = world().time().deltaTime;
    // Runs down only while someone is in range, and also during an attack. With 1.5 s drawn and an
    // attack of 2 s, the next order can come on the first frame nobody attacks.
    if (notAttackingTimer > 0) notAttackingTimer -= dt;
    const bool someoneAttacks = std::any_of(enemiesInRange.begin(), enemiesInRange.end(),
                                            [](const auto& ai) { return ai && ai->IsInState(AIStates::Attack); });
    if (someoneAttacks || notAttackingTimer > 0) return;
    // When nobody qualifies, the timer is not drawn again and the choice is retried next frame.
    if (CombatAIController* chosen = SelectEnemyForAttack(enemiesInRange)) {
        chosen->ChangeState(AIStates::Attack);
        notAttackingTimer = world().random().Range(timeRangeBetweenAttacks.x, timeRangeBetweenAttacks.y);
        const double now = world().time().time;
        if (attacksOrdered > 0) lastGapBetweenAttacks = float(now - lastOrderTime_);
        lastOrderTime_ = now;
        ++attacksOrdered;
    }
}

CombatAIController* MeleeAIManager::SelectEnemyForAttack(const std::vector<eng::Ref<CombatAIController>>& list) const {
    CombatAIController* best = nullptr;
    float bestScore = 0;
    for (const auto& entry : list) {
        CombatAIController* ai = entry.Get();
        FighterCore* fighter = ai ? ai->Fighter.Get() : nullptr;
        FighterCore* target = fighter ? fighter->Target() : nullptr;
        if (!target || !ai->IsInState(AIStates::CombatMovement) || ai->DistanceToTarget > fighter->MaxAttackRange ||
            !ai->LineOfSightCheck(target) || target->IsInSyncedAnimation || fighter->IsKnockedDown)
            continue;
        float score = 0;
        switch (criteriaToSelectEnemyToAttack) {
            case EnemySelectionType::TimeWaited:
                score = ai->CombatMovementTimer;
                break;
            case EnemySelectionType::Distance:
                // Negated so that the nearer AI scores higher: -2 at 2 m beats -5 at 5 m.
                score = -ai->DistanceToTarget;
                break;
            case EnemySelectionType::DistanceAndTimeWaited:
                // 4 s waited at 2 m gives 20 / 20 = 1, while 3 s at 1 m gives 15 / 10 = 1.5 and
                // wins.
                score = ai->CombatMovementTimer * 5 / (std::max(ai->DistanceToTarget, kLeastWeightDistance) * 10);
                break;
            default:
                return nullptr;
        }
        // The first candidate is taken whatever its score, because distance scores lie below the
        // initial 0. On a tie the earlier one in the list stays.
        if (!best || score > bestScore) {
            best = ai;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace QM_CombatSystem
