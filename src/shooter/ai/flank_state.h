#pragma once
// Sent by the flank director at a target that has sat in cover too long: the gunman walks round to it while he
// aims, and stops to fire whenever the line is clear. Close enough to the target he takes cover there.

#include "engine/scene/ref.h"
#include "melee/ai/ai_states.h"

namespace QM_ShooterSystem {

class ShooterFighter;

class FlankState : public QM_CombatCore::AIState, public QM_CombatCore::IAIState {
public:
    float flankSpeed = 2;          ///< m/s before he aims.
    float shootMovementSpeed = 1;  ///< m/s while he aims.

    /// s he holds his ground when first sent; counted once in the state's life.
    float moveBackTimer = 2;
    QM_CombatCore::CombatAIController* combatAI = nullptr;

    void Describe(eng::Fields& f) override;
    QM_CombatCore::AIStates StateKey() const override { return QM_CombatCore::AIStates::Flank; }
    void Enter(QM_CombatCore::CombatAIController* owner) override;
    void Execute() override;

private:
    eng::Ref<ShooterFighter> shooter_;
    bool found_ = false;
};

}  // namespace QM_ShooterSystem
