#pragma once
// A melee AI backs away from its target, facing it, until it stands a few metres from where the target was, then
// goes back to combat movement. Only a level's trigger or an authored behaviour sends an AI here.

#include <optional>

#include "engine/math/math.h"
#include "melee/ai/ai_states.h"

namespace QM_CombatSystem {

class RetreatAfterAttackState : public QM_CombatCore::AIState, public QM_CombatCore::IAIState {
public:
    /// deg/s it turns toward the target while backing away.
    static constexpr float kTurnSpeed = 500;

    float backwardWalkSpeed = 1.5f;  ///< m/s.
    float distanceToRetreat = 3;     ///< m from where the target stood.
    QM_CombatCore::CombatAIController* combatAI = nullptr;
    /// Where the target stood on entry; taken at the first step when the target came only after the entry.
    std::optional<eng::Vec3> targetPos;

    void Describe(eng::Fields& f) override;
    QM_CombatCore::AIStates StateKey() const override { return QM_CombatCore::AIStates::RetreatAfterAttack; }
    void Enter(QM_CombatCore::CombatAIController* owner) override;
    void Execute() override;
};

}  // namespace QM_CombatSystem
