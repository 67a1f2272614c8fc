/*
 * Searches for a target while the AI stands, follows an ally or patrols. Execute searches only
 * while the fighter has none; once it has one, nearby allies are alerted and the brain changes to
 * Chase if ranged, or to CombatMovement. A patrol alternates between walking to currentWayPoint,
 * while isPatrolling is set, and waiting for idleTimer to run out.
 */
#include "melee/ai/idle_state.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"

namespace QM_CombatCore {
namespace {
eng::ComponentRegistration<IdleState> registration("IdleState");
}

void IdleState::Describe(eng::Fields& f) {
    f("idleState", idleState);
    f("followTarget", followTarget);
    f("walkSpeed", walkSpeed, {.unit = "m/s", .min = 0});
    f("runSpeed", runSpeed, {.unit = "m/s", .min = 0});
    f("wayPoints", wayPoints);
    f("patrolSpeed", patrolSpeed, {.unit = "m/s", .min = 0});
    f("waypointArrivalThreshold", waypointArrivalThreshold, {.unit = "m", .min = 0});
    f("waypointWaitTimeRange", waypointWaitTimeRange, {.unit = "s", .min = 0});
    f("isPatrolling", isPatrolling);
    f("currentWayPoint", currentWayPoint);
    f("idleTimer", idleTimer, {.unit = "s"});
}

float IdleState::WaitTime() {
    return world().random().Range(waypointWaitTimeRange.x, waypointWaitTimeRange.y);
}

void IdleState::Enter(CombatAIController* owner) {
    combatAI = owner;
    if (!owner) return;
    if (owner->GetAICombatType() == AICombatType::Melee && owner->Animator)
        owner->Animator->SetBool("combatMode", false);
    if (idleState == IdleStates::Patrol) {
        if (owner->NavAgent) owner->NavAgent->speed = patrolSpeed;
        // Each entry starts the route again at the first point, wherever the patrol was broken
        // off.
        if (wayPoints && !wayPoints->object().children().empty()) HeadFor(0);
        idleTimer = WaitTime();
    }
    // FindTarget does not ask whether a candidate is dead, so dead fighters are taken out here.
    // Empty references may stay, since it skips those.
    if (FighterCore* fighter = owner->Fighter.Get())
        std::erase_if(fighter->TargetsInRange, [](const eng::Ref<FighterCore>& r) { return r && r->IsDead; });
}

// The caller makes sure that wayPoints has children and that the index is within them; neither is
// checked here.
void IdleState::HeadFor(int wayPoint) {
    currentWayPoint = wayPoint;
    const eng::Object* point = wayPoints->object().children()[size_t(wayPoint)];
    if (combatAI->NavAgent) combatAI->NavAgent->SetDestination(point->transform().position());
}

void IdleState::Execute() {
    FighterCore* fighter = combatAI ? combatAI->Fighter.Get() : nullptr;
    if (!fighter || !fighter->CurrentWeapon()) return;
    if (!fighter->Target()) fighter->SetTarget(combatAI->FindTarget());
    if (fighter->Target()) {
        combatAI->AlertNearbyAllies();
        combatAI->ChangeState(combatAI->GetAICombatType() == AICombatType::Ranged ? AIStates::Chase
                                                                                  : AIStates::CombatMovement);
    }
    switch (idleState) {
        case IdleStates::FollowAlly:
            FollowAlly();
            break;
        case IdleStates::Patrol:
            Patrol();
            break;
        case IdleStates::Idle:
            break;
    }
}

void IdleState::FollowAlly() {
    const FighterCore* ally = followTarget.Get();
    eng::NavAgent* agent = combatAI->NavAgent.Get();
    // Execute may have changed the state just before this call, and the agent then belongs to the
    // new state.
    if (!ally || !agent || combatAI->CurrentState() != AIStates::Idle) return;
    const eng::Vec3 allyPosition = ally->transform().position();
    agent->speed = eng::Distance(transform().position(), allyPosition) > kFollowRunDistance ? runSpeed : walkSpeed;
    agent->SetDestination(allyPosition);
}

void IdleState::Patrol() {
    eng::NavAgent* agent = combatAI->NavAgent.Get();
    if (!wayPoints || wayPoints->object().children().empty() || !agent) return;
    if (isPatrolling) {
        // The agent halts at its stopping distance, so that is added to the threshold: with 2 m
        // and 0.5 m, the point counts as reached from 2.5 m. CombatMovementState sets the stopping
        // distance too, so it can differ after a fight.
        if (agent->RemainingDistance() <= agent->stoppingDistance + waypointArrivalThreshold) {
            isPatrolling = false;
            idleTimer = WaitTime();
        }
        return;
    }
    idleTimer -= world().time().deltaTime;
    if (idleTimer <= 0) {
        isPatrolling = true;
        // Wraps round to the start: with three points, 2 is followed by (2 + 1) % 3 = 0. A single
        // point is simply headed for again.
        HeadFor((currentWayPoint + 1) % int(wayPoints->object().children().size()));
    }
}

}  // namespace QM_CombatCore
