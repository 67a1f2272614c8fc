/*
 * Runs a small machine of waiting, chasing and circling, advanced by one Execute call at a time.
 * Each call first gives up a missing or dead target, then tries to attack, and only then moves. A
 * target out of attack range or without a straight way to it turns waiting and circling into a
 * chase; a chase ends in a wait, and a finished wait draws between circling and waiting again. One
 * timer serves both timed states, and the movement helpers rely on the owner that Enter stored and
 * Execute checked.
 */
#include "melee/ai/combat_movement_state.h"

#include "core/damage/damagable.h"
#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/ai/melee_ai_manager.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<CombatMovementState> registration("CombatMovementState");

using QM_CombatCore::AIStates;
using QM_CombatCore::FighterCore;

/// m the chase may end short of the preferred range: the agent rests within this of its stopping distance.
constexpr float kChaseArrival = 0.03f;
/// m beyond the attack range from which the chase runs.
constexpr float kRunBeyondRange = 5;
}  // namespace

void CombatMovementState::Describe(eng::Fields& f) {
    f("attackAttemptTimeRange", attackAttemptTimeRange, {.unit = "s", .min = 0});
    f("idleTimeRange", idleTimeRange, {.unit = "s", .min = 0});
    f("circlingTimeRange", circlingTimeRange, {.unit = "s", .min = 0});
    f("rotateTowardsTargetSpeed", rotateTowardsTargetSpeed, {.unit = "deg/s", .min = 0});
    f("circlingDistThreshold", circlingDistThreshold, {.unit = "m", .min = 0});
    // Read-outs.
    f("state", state);
    f("timer", timer, {.unit = "s"});
    f("slowChase", slowChase);
    f("circlingDir", circlingDir);
    f("lastIdleTime", lastIdleTime, {.unit = "s"});
    f("lastCirclingTime", lastCirclingTime, {.unit = "s"});
}

void CombatMovementState::Enter(QM_CombatCore::CombatAIController* owner) {
    combatAI = owner;
    if (!owner) return;
    // The agent halts by itself at the preferred range, which is why the end of the chase is
    // measured from the same value.
    if (owner->NavAgent && owner->Fighter) owner->NavAgent->stoppingDistance = owner->Fighter->PreferredFightingRange;
    owner->CombatMovementTimer = 0;
    SetCombatMode(true);
    // The timer is not drawn here: at its initial 0 the first wait ends in the first Execute, and
    // on a later entry whatever was left of it runs on.
    state = AICombatStates::Idle;
    attackAttemptTime = world().random().Range(attackAttemptTimeRange.x, attackAttemptTimeRange.y);
}

void CombatMovementState::Exit() {
    if (!combatAI) return;
    combatAI->CombatMovementTimer = 0;
    if (eng::NavAgent* agent = combatAI->NavAgent.Get(); agent && agent->IsActiveAndEnabled()) agent->ClearPath();
}

void CombatMovementState::SetCombatMode(bool on) {
    if (combatAI && combatAI->Animator) combatAI->Animator->SetBool("combatMode", on);
}

void CombatMovementState::StartChase() {
    state = AICombatStates::Chase;
    // Even a far chase starts slow; when Execute starts it, Chase can switch to running within the
    // same call.
    slowChase = true;
    if (combatAI && combatAI->NavAgent) combatAI->NavAgent->speed = combatAI->CombatModeSpeed;
}

void CombatMovementState::StartIdle() {
    SetCombatMode(true);
    state = AICombatStates::Idle;
    timer = world().random().Range(idleTimeRange.x, idleTimeRange.y);
    lastIdleTime = timer;
}

void CombatMovementState::StartCircling() {
    SetCombatMode(true);
    state = AICombatStates::Circling;
    timer = world().random().Range(circlingTimeRange.x, circlingTimeRange.y);
    lastCirclingTime = timer;
    circlingDir = world().random().Range(0, 2) == 0 ? -1 : 1;
}

// Needs an owner with a fighter, which Execute has checked. Time, range and a target nobody is
// attacking must all agree before the director is asked; with a drawn delay of 4 s, nothing
// happens until 4 s after the last attack.
bool CombatMovementState::MayAttackByItself(const FighterCore& target) const {
    const FighterCore& fighter = *combatAI->Fighter;
    if (combatAI->TimeSinceLastAttack < attackAttemptTime || combatAI->DistanceToTarget > fighter.MaxAttackRange ||
        target.IsBeingAttacked)
        return false;
    const MeleeAIManager* director = MeleeAIManager::i.Get();
    if (!director) {
        eng::log::Warning("[CombatMovementState] No MeleeAIManager in the scene; {} attacks by itself", name());
        return true;
    }
    return director->CanAttack(&target);
}

bool CombatMovementState::NoStraightWayTo(eng::Vec3 point) const {
    const eng::NavAgent* agent = combatAI->NavAgent.Get();
    eng::NavHit hit;
    // Without an agent the answer is false, so a missing agent does not force a chase.
    return agent && agent->Raycast(point, hit);
}

void CombatMovementState::Execute() {
    FighterCore* fighter = combatAI ? combatAI->Fighter.Get() : nullptr;
    if (!fighter || !fighter->CurrentWeapon()) return;
    FighterCore* target = fighter->Target();
    if (!target || !target->Damagable || target->Damagable->CurrentHealth() <= 0) {
        fighter->SetTarget(nullptr);
        combatAI->ChangeState(AIStates::Idle);
        return;
    }
    if (MayAttackByItself(*target)) {
        combatAI->ChangeState(AIStates::Attack);
        return;
    }
    const eng::Vec3 targetPosition = target->transform().position();
    const bool outOfRange = combatAI->DistanceToTarget > fighter->MaxAttackRange;
    // This comes before the switch, so a chase begun here already sets its destination in this
    // call, unless the target is near enough to end it.
    if (state != AICombatStates::Chase && (outOfRange || NoStraightWayTo(targetPosition))) StartChase();

    const float dt = world().time().deltaTime;
    switch (state) {
        case AICombatStates::Circling:
            if (timer <= 0 || combatAI->DistanceToTarget < circlingDistThreshold) {
                StartIdle();
                return;
            }
            Circle(targetPosition, dt);
            break;
        case AICombatStates::Chase:
            // With a preferred range of 2 m the chase ends at 2.03 m. Without the margin, an agent
            // resting at 2.01 m could stay in the chase without moving.
            if (combatAI->DistanceToTarget <= fighter->PreferredFightingRange + kChaseArrival) {
                StartIdle();
                return;
            }
            Chase(targetPosition);
            break;
        case AICombatStates::Idle:
            // The next state is chosen here, but this call still turns towards the target;
            // circling starts to move with the next one.
            if (timer <= 0) {
                if (world().random().Range(0, 2) == 0)
                    StartCircling();
                else
                    StartIdle();
            }
            FaceTarget(targetPosition, dt);
            break;
    }
    if (timer > 0) timer -= dt;
    // Calls that returned above do not count towards this time.
    combatAI->CombatMovementTimer += dt;
}

// Turns the offset from the target about the vertical axis and moves along the line from the old
// offset to the new one. That line is normalized, so the angle gives only the direction; the step
// is speed * dt long, 0.04 m at 2 m/s and 0.02 s.
void CombatMovementState::Circle(eng::Vec3 targetPosition, float dt) {
    const float speed = combatAI->CombatModeSpeed;
    const eng::Vec3 offset = transform().position() - targetPosition;
    const eng::Vec3 rotated = eng::AngleAxis(speed * float(circlingDir) * dt, eng::Vec3(0, 1, 0)) * offset;
    if (eng::NavAgent* agent = combatAI->NavAgent.Get()) agent->Move(eng::Normalized(rotated - offset) * speed * dt);
    // The negated offset points from the AI to the target; its height is dropped to keep the body
    // upright.
    transform().SetRotation(eng::LookRotation(eng::Vec3(-rotated.x, 0, -rotated.z)));
}

void CombatMovementState::Chase(eng::Vec3 targetPosition) {
    const FighterCore& fighter = *combatAI->Fighter;
    // With an attack range of 3 m the AI runs from 8 m on. Nothing here sets slowChase back, so it
    // keeps running until the chase ends instead of changing pace around that distance; StartIdle
    // then restores combat mode.
    if (slowChase && combatAI->DistanceToTarget >= fighter.MaxAttackRange + kRunBeyondRange) {
        slowChase = false;
        if (combatAI->NavAgent) combatAI->NavAgent->speed = combatAI->RunSpeed;
        SetCombatMode(false);
    }
    if (combatAI->NavAgent) combatAI->NavAgent->SetDestination(targetPosition);
}

void CombatMovementState::FaceTarget(eng::Vec3 targetPosition, float dt) {
    const eng::Vec3 toTarget = eng::Flat(targetPosition - transform().position());
    // Directly above or below the target there is no horizontal direction to turn to, so the
    // rotation stays.
    if (eng::SqrLength(toTarget) < 1e-10f) return;
    const eng::Quat wanted = eng::LookRotation(toTarget);
    const float step = rotateTowardsTargetSpeed * dt;
    // At 150 deg/s and 0.02 s the step is 3 degrees: 10 degrees off turns by 3, while 2 degrees
    // off takes the wanted rotation exactly and does not overshoot.
    if (eng::Angle(transform().forward(), toTarget) > step)
        transform().SetRotation(eng::RotateTowards(transform().rotation(), wanted, step));
    else
        transform().SetRotation(wanted);
}

}  // namespace QM_CombatSystem
