#pragma once
// A melee AI strikes: one attack or a whole combo through its melee fighter, each step asked for once the last
// has reached the moment it may be followed, and then back to combat movement.

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"
#include "melee/ai/ai_states.h"

namespace QM_CombatSystem {

class MeleeFighter;

class AttackState : public QM_CombatCore::AIState, public QM_CombatCore::IAIState {
public:
    bool isAttacking = false;  ///< The attack routine runs.
    QM_CombatCore::CombatAIController* combatAI = nullptr;
    eng::Ref<MeleeFighter> meleeFighter;

    void Describe(eng::Fields& f) override;
    QM_CombatCore::AIStates StateKey() const override { return QM_CombatCore::AIStates::Attack; }
    void Enter(QM_CombatCore::CombatAIController* owner) override;
    void Execute() override;

    eng::Routine Attack();
};

}  // namespace QM_CombatSystem
