/*
 * Moves an AI towards its target until it has a clear line, then has it stand and fire. Each
 * Execute settles on one destination, the target's position or his own, and hands it to the nav
 * agent at the end. LineOfFireClear decides between firing and closing in, and a blocked line at
 * short range leads to the Cover state. Enter fetches the shooter, without which Execute does
 * nothing.
 */
#include "shooter/ai/flank_state.h"

#include "engine/data/fields.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"
#include "shooter/ai/line_of_fire.h"
#include "shooter/shooter_fighter.h"
#include "shooter/weapons/shooter_weapon_object.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<FlankState> registration("FlankState");

using QM_CombatCore::AIStates;

constexpr float kAimRandomFactor = 0.5f;
}  // namespace

void FlankState::Describe(eng::Fields& f) {
    f("flankSpeed", flankSpeed, {.unit = "m/s", .min = 0});
    f("shootMovementSpeed", shootMovementSpeed, {.unit = "m/s", .min = 0});
    // Read-out.
    f("moveBackTimer", moveBackTimer, {.unit = "s"});
}

void FlankState::Enter(QM_CombatCore::CombatAIController* owner) {
    combatAI = owner;
    if (!found_) {
        shooter_.Reset(Get<ShooterFighter>());
        found_ = true;
    }
    if (owner && owner->NavAgent) owner->NavAgent->speed = flankSpeed;
    if (ShooterFighter* shooter = shooter_.Get()) shooter->StartAiming();
}

void FlankState::Execute() {
    QM_CombatCore::FighterCore* fighter = combatAI ? combatAI->Fighter.Get() : nullptr;
    ShooterFighter* shooter = shooter_.Get();
    if (!fighter || !shooter) return;
    const QM_CombatCore::FighterCore* target = fighter->Target();
    if (!target || target->IsDead) {
        combatAI->ChangeState(AIStates::Idle);
        // The target belongs to the fighter, not to this state, so a dead one would otherwise
        // still be there for the next state to find.
        fighter->SetTarget(nullptr);
        return;
    }
    eng::NavAgent* agent = combatAI->NavAgent.Get();
    const float dt = world().time().deltaTime;
    // The pace follows the aim as it stood when the call began; aiming started below shows in the
    // speed on a later call.
    if (agent) agent->speed = shooter->IsAiming ? shootMovementSpeed : flankSpeed;
    if (!shooter->IsAiming) shooter->StartAiming();

    const eng::Vec3 own = transform().position();
    const eng::Vec3 targetPosition = target->transform().position();
    eng::Vec3 destination = targetPosition;
    if (moveBackTimer > 0) {
        // Nothing names a point to fall back to: he holds his ground for these seconds.
        moveBackTimer -= dt;
        // His own position as destination keeps him in place. The line of fire is still tested
        // below, so he can shoot or go to cover during this time.
        destination = own;
    }
    if (LineOfFireClear(*combatAI)) {
        shooter->StartAiming();
        const ShooterWeaponObject* gun = shooter->CurrentShooterWeaponObject();
        if (gun && gun->TotalAmmoCount > 0) shooter->Shoot(1);
        // He stops for a clear line even if no shot was fired, since only the shot depends on the
        // gun and its ammunition.
        destination = own;
    } else if (eng::Distance(own, targetPosition) < fighter->PreferredFightingRange) {
        // Only a blocked line gets this far: with a preferred range of 8 m, a target 6 m away
        // behind a wall sends him to cover, while one 10 m away keeps him walking.
        combatAI->ChangeState(AIStates::Cover);
        // Skips the destination below, so that this state does not direct the agent after asking
        // for the change.
        return;
    }
    if (agent) agent->SetDestination(destination);
    shooter->UpdateAimingTargets(kAimRandomFactor);
}

}  // namespace QM_ShooterSystem
