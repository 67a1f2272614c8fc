/*
 * Enter remembers where the target stood, and Execute then steps the AI backwards each frame until
 * it is far enough from that spot. The remembered spot decides when to stop, while the target's
 * present position decides which way to step and face. Losing the target also ends the state, in
 * CombatMovement.
 */
#include "melee/ai/retreat_after_attack_state.h"

#include "engine/data/fields.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<RetreatAfterAttackState> registration("RetreatAfterAttackState");

using QM_CombatCore::AIStates;
using QM_CombatCore::FighterCore;
}  // namespace

void RetreatAfterAttackState::Describe(eng::Fields& f) {
    f("backwardWalkSpeed", backwardWalkSpeed, {.unit = "m/s", .min = 0});
    f("distanceToRetreat", distanceToRetreat, {.unit = "m", .min = 0});
}

void RetreatAfterAttackState::Enter(QM_CombatCore::CombatAIController* owner) {
    combatAI = owner;
    // Drops the spot of an earlier retreat, which could otherwise end this one on its first step.
    targetPos.reset();
    const FighterCore* target = owner && owner->Fighter ? owner->Fighter->Target() : nullptr;
    if (target) targetPos = target->transform().position();
}

void RetreatAfterAttackState::Execute() {
    FighterCore* fighter = combatAI ? combatAI->Fighter.Get() : nullptr;
    if (!fighter || !fighter->CurrentWeapon()) return;
    const FighterCore* target = fighter->Target();
    if (!target) {
        combatAI->ChangeState(AIStates::CombatMovement);
        return;
    }
    if (!targetPos) targetPos = target->transform().position();
    const eng::Vec3 position = transform().position();
    // A target that follows does not lengthen the retreat. Starting 1 m from the spot and backing
    // straight off, the AI covers 2 m, about 1.3 s at 1.5 m/s.
    if (eng::Distance(position, *targetPos) >= distanceToRetreat) {
        combatAI->ChangeState(AIStates::CombatMovement);
        return;
    }
    const float dt = world().time().deltaTime;
    const eng::Vec3 toTarget = eng::Normalized(target->transform().position() - position);
    if (eng::NavAgent* agent = combatAI->NavAgent.Get()) agent->Move(-toTarget * backwardWalkSpeed * dt);
    const eng::Vec3 flat = eng::Flat(toTarget);
    // With the target straight above or below, the flat direction vanishes and gives no heading to
    // turn to, so the rotation stays.
    if (eng::SqrLength(flat) > 1e-10f)
        transform().SetRotation(eng::RotateTowards(transform().rotation(), eng::LookRotation(flat), kTurnSpeed * dt));
}

}  // namespace QM_CombatSystem
