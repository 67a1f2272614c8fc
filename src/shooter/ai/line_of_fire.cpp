/*
 * Answers two questions about a fighter, whether its line to the target is free and whether it is
 * in cover, from physics and animator state that it only reads.
 */
#include "shooter/ai/line_of_fire.h"

#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_ShooterSystem {

bool LineOfFireClear(const QM_CombatCore::CombatAIController& ai) {
    const QM_CombatCore::FighterCore* fighter = ai.Fighter.Get();
    eng::Physics* physics = ai.world().module<eng::Physics>();
    if (!fighter || !fighter->Target() || !physics) return false;
    const eng::Vec3 origin = ai.GetDetectionRayOrigin();
    const eng::Vec3 line = ai.GetDetectionRayTarget() - origin;
    eng::RaycastHit hit;
    // The sweep ends at the aim point, so with a target 12 m away a wall at 15 m does not block
    // the line.
    return !physics->SphereCast(origin, kLineOfFireRadius, line, hit, eng::Length(line), ai.obstacleMask);
}

bool IsInCover(const QM_CombatCore::FighterCore& fighter) {
    const eng::Animator* animator = fighter.animator.Get();
    // The parameter is looked up first, so a fighter whose animator lacks it counts as not in
    // cover.
    return animator && animator->HasParameter("CoverMode") && animator->GetBool("CoverMode");
}

}  // namespace QM_ShooterSystem
