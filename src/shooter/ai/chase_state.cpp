#include "shooter/ai/chase_state.h"

#include "engine/data/fields.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<ChaseState> registration("ChaseState");

using QM_CombatCore::AIStates;

/// m; a gunman kept to a circle no wider than this does not chase at all.
constexpr float kNoRoomToChase = 1;
}  // namespace

void ChaseState::Describe(eng::Fields& f) {
    f("chaseSpeed", chaseSpeed, {.unit = "m/s", .min = 0});
}

void ChaseState::Enter(QM_CombatCore::CombatAIController* owner) {
    combatAI = owner;
    if (!owner) return;
    if (owner->GetMovementRange() <= kNoRoomToChase) {
        owner->ChangeState(AIStates::Shoot);
        return;
    }
    if (owner->NavAgent) owner->NavAgent->speed = chaseSpeed;
    // The brain measures the distance once a second; a target given since would be read at the last one's
    // distance, or at none, and the chase would end before it began.
    if (const QM_CombatCore::FighterCore* fighter = owner->Fighter.Get(); fighter && fighter->Target())
        owner->DistanceToTarget = eng::Distance(transform().position(), fighter->Target()->transform().position());
}

void ChaseState::Execute() {
    QM_CombatCore::FighterCore* fighter = combatAI ? combatAI->Fighter.Get() : nullptr;
    if (!fighter) return;
    QM_CombatCore::FighterCore* target = fighter->Target();
    if (!target) {
        combatAI->ChangeState(AIStates::Idle);
        return;
    }
    if (eng::NavAgent* agent = combatAI->NavAgent.Get()) agent->SetDestination(target->transform().position());
    if (combatAI->DistanceToTarget < fighter->PreferredFightingRange || combatAI->IsOutsideMovementRange())
        combatAI->ChangeState(AIStates::Shoot);
}

}  // namespace QM_ShooterSystem
