/*
 * Sends an AI to a random point near where it stands and then on to the Chase state. Enter draws
 * the duration and the point and starts the agent; Execute waits for the arrival or the end of the
 * time, whichever comes first.
 */
#include "shooter/ai/regroup_state.h"

#include "engine/data/fields.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"

namespace QM_ShooterSystem {
namespace {
eng::ComponentRegistration<RegroupState> registration("RegroupState");

/// m beyond the agent's stopping distance within which he has reached the point.
constexpr float kArrival = 0.1f;
}  // namespace

void RegroupState::Describe(eng::Fields& f) {
    f("minRegroupTime", minRegroupTime, {.unit = "s", .min = 0});
    f("maxRegroupTime", maxRegroupTime, {.unit = "s", .min = 0});
    f("regroupSpeed", regroupSpeed, {.unit = "m/s", .min = 0});
    f("regroupRadius", regroupRadius, {.unit = "m", .min = 0});
    // Read-outs.
    f("regroupTarget", regroupTarget, {.unit = "m"});
    f("stateDuration", stateDuration, {.unit = "s"});
}

void RegroupState::Enter(QM_CombatCore::CombatAIController* owner) {
    combatAI = owner;
    stateStartTime = world().time().time;
    stateDuration = world().random().Range(minRegroupTime, maxRegroupTime);
    eng::NavAgent* agent = owner ? owner->NavAgent.Get() : nullptr;
    // The start time and duration are set before this return, so without an agent Execute still
    // ends the state by the clock.
    if (!agent) return;
    agent->speed = regroupSpeed;
    // PickRegroupPoint uses the agent unchecked and may only be called after the test above.
    regroupTarget = PickRegroupPoint();
    agent->SetDestination(regroupTarget);
}

eng::Vec3 RegroupState::PickRegroupPoint() const {
    const eng::Vec2 disc = world().random().InsideUnitCircle() * regroupRadius;
    const eng::Vec3 own = transform().position();
    // The disc's y becomes z, keeping the point at his own height: with a radius of 5, a draw of
    // (0.6, -0.2) lands 3 m along x and -1 m along z.
    const eng::Vec3 point = own + eng::Vec3(disc.x, 0, disc.y);
    eng::NavHit hit;
    // A hit means the straight way over the navigation mesh is cut off before the point, so he
    // settles for the place where it ends.
    if (combatAI->NavAgent->Raycast(point, hit)) return hit.position;
    return point;
}

void RegroupState::Execute() {
    if (!combatAI) return;
    const eng::NavAgent* agent = combatAI->NavAgent.Get();
    const bool timeUp = world().time().time - stateStartTime >= stateDuration;
    if (timeUp || (agent && agent->RemainingDistance() <= agent->stoppingDistance + kArrival))
        combatAI->ChangeState(QM_CombatCore::AIStates::Chase);
}

}  // namespace QM_ShooterSystem
