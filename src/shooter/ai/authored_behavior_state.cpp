/*
 * Walks an AI along the child objects of wayPointNetwork and then switches it to endState. Enter
 * stores the owner, copies the children into wayPoints and sends the nav agent to the first one;
 * Execute watches the agent's remaining distance and moves on to the next index through HeadFor.
 * Enter has to run before Execute, since it supplies the owner and the list that Execute works
 * from.
 */
#include "shooter/ai/authored_behavior_state.h"

#include "engine/data/fields.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "melee/ai/combat_ai_controller.h"
#include "shooter/shooter_fighter.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<AuthoredBehaviorState> registration("AuthoredBehaviorState");

constexpr float kAimRandomFactor = 0.5f;
}  // namespace

void AuthoredBehaviorState::Describe(eng::Fields& f) {
    f("wayPointNetwork", wayPointNetwork);
    f("waypointArrivalThreshold", waypointArrivalThreshold, {.unit = "m", .min = 0});
    f("movementSpeed", movementSpeed, {.unit = "m/s", .min = 0});
    f("endState", endState);
    f("aimWhileMoving", aimWhileMoving);
    // Read-out.
    f("currentWayPoint", currentWayPoint);
}

void AuthoredBehaviorState::Enter(QM_CombatCore::CombatAIController* owner) {
    combatAI = owner;
    if (!found_) {
        shooter_.Reset(Get<ShooterFighter>());
        found_ = true;
    }
    if (owner && owner->NavAgent) owner->NavAgent->speed = movementSpeed;
    // The state can be entered more than once, and without this the children would be appended
    // behind those of the last visit.
    wayPoints.clear();
    const eng::Transform* network = wayPointNetwork.Get();
    // The list stays empty here, which Execute takes as a finished walk: its next call changes to
    // endState.
    if (!network || network->object().children().empty()) return;
    for (eng::Object* child : network->object().children())
        wayPoints.emplace_back(&child->transform());
    HeadFor(0);
    if (aimWhileMoving)
        if (ShooterFighter* shooter = shooter_.Get()) shooter->StartAiming();
}

// The index must lie within wayPoints; both callers see to that before the call. If the point no
// longer resolves, currentWayPoint still moves on but the agent keeps its former destination.
void AuthoredBehaviorState::HeadFor(int wayPoint) {
    currentWayPoint = wayPoint;
    const eng::Transform* point = wayPoints[size_t(wayPoint)].Get();
    if (point && combatAI && combatAI->NavAgent) combatAI->NavAgent->SetDestination(point->position());
}

void AuthoredBehaviorState::Execute() {
    if (!combatAI) return;
    if (wayPoints.empty()) {
        combatAI->ChangeState(endState);
        return;
    }
    if (aimWhileMoving)
        if (ShooterFighter* shooter = shooter_.Get()) shooter->UpdateAimingTargets(kAimRandomFactor);
    const eng::NavAgent* agent = combatAI->NavAgent.Get();
    if (!agent || agent->RemainingDistance() > agent->stoppingDistance + waypointArrivalThreshold) return;
    // With three waypoints, index 1 gives 2 < 3 and he heads for the last; index 2 gives 3 < 3,
    // which fails, and the walk ends.
    if (currentWayPoint + 1 < int(wayPoints.size()))
        HeadFor(currentWayPoint + 1);
    else
        combatAI->ChangeState(endState);
}

}  // namespace QM_ShooterSystem
