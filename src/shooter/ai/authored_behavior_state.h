#pragma once
// A gunman walks a path laid out in the scene, the children of a waypoint object in order, aiming on the way if
// asked, and then hands over to a chosen state. Only a trigger volume leads here.

#include <vector>

#include "engine/scene/ref.h"
#include "melee/ai/ai_states.h"

namespace eng {
class Transform;
}

namespace QM_ShooterSystem {

class ShooterFighter;

class AuthoredBehaviorState : public QM_CombatCore::AIState, public QM_CombatCore::IAIState {
public:
    eng::Ref<eng::Transform> wayPointNetwork;  ///< Its direct children, in order, are the waypoints.
    float waypointArrivalThreshold = 0.5f;     ///< m beyond the agent's stopping distance.
    float movementSpeed = 4;                   ///< m/s.
    QM_CombatCore::AIStates endState = QM_CombatCore::AIStates::Idle;
    bool aimWhileMoving = false;

    std::vector<eng::Ref<eng::Transform>> wayPoints;
    int currentWayPoint = 0;
    QM_CombatCore::CombatAIController* combatAI = nullptr;

    void Describe(eng::Fields& f) override;
    QM_CombatCore::AIStates StateKey() const override { return QM_CombatCore::AIStates::AuthoredBehavior; }
    void Enter(QM_CombatCore::CombatAIController* owner) override;
    void Execute() override;

private:
    void HeadFor(int wayPoint);

    eng::Ref<ShooterFighter> shooter_;
    bool found_ = false;
};

}  // namespace QM_ShooterSystem
