#pragma once
// The state of an AI without a target: it stands, follows an ally or walks its patrol, looking for a target all
// the while; one found, it alerts its allies and goes for it.

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "melee/ai/ai_states.h"

namespace eng {
class Transform;
}

namespace QM_CombatCore {

class FighterCore;

enum class IdleStates : int32_t { Idle = 0, FollowAlly = 1, Patrol = 2 };
constexpr auto EnumNames(IdleStates) {
    return eng::NameList("Idle", "FollowAlly", "Patrol");
}

class IdleState : public AIState, public IAIState {
public:
    /// m from the ally beyond which the follower runs.
    static constexpr float kFollowRunDistance = 8;

    IdleStates idleState = IdleStates::Idle;
    eng::Ref<FighterCore> followTarget;
    float walkSpeed = 2;                    ///< m/s following within 8 m.
    float runSpeed = 4.5f;                  ///< m/s following from farther.
    eng::Ref<eng::Transform> wayPoints;     ///< Its children, in order, are the patrol points.
    float patrolSpeed = 2;                  ///< m/s.
    float waypointArrivalThreshold = 0.5f;  ///< m beyond the agent's stopping distance.
    eng::Vec2 waypointWaitTimeRange{1, 3};  ///< s.
    bool isPatrolling = false;              ///< Walking to a point (otherwise waiting).
    int currentWayPoint = 0;
    float idleTimer = 0;  ///< s left of the wait.
    CombatAIController* combatAI = nullptr;

    void Describe(eng::Fields& f) override;
    AIStates StateKey() const override { return AIStates::Idle; }
    void Enter(CombatAIController* owner) override;
    void Execute() override;

private:
    void FollowAlly();
    void Patrol();
    void HeadFor(int wayPoint);
    float WaitTime();
};

}  // namespace QM_CombatCore
