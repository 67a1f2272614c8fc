#pragma once
// A gunman with a target closes in on it until it is within his preferred fighting range, or until he would
// leave the ground he keeps to; then he shoots.

#include "melee/ai/ai_states.h"

namespace QM_ShooterSystem {

class ChaseState : public QM_CombatCore::AIState, public QM_CombatCore::IAIState {
public:
    float chaseSpeed = 3.5f;  ///< m/s.

    QM_CombatCore::CombatAIController* combatAI = nullptr;

    void Describe(eng::Fields& f) override;
    QM_CombatCore::AIStates StateKey() const override { return QM_CombatCore::AIStates::Chase; }
    void Enter(QM_CombatCore::CombatAIController* owner) override;
    void Execute() override;
};

}  // namespace QM_ShooterSystem
