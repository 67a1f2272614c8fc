#pragma once
// Holds a melee AI stunned after a hit: once the fighter's reaction is over, a little longer, then back to
// combat movement.

#include "engine/scene/routine.h"
#include "melee/ai/ai_states.h"

namespace QM_CombatCore {

class GettingHitState : public AIState, public IAIState {
public:
    float stunnTime = 1;  ///< s after the reaction ends.
    CombatAIController* combatAI = nullptr;

    void Describe(eng::Fields& f) override;
    void OnDestroy() override;
    AIStates StateKey() const override { return AIStates::GettingHit; }
    void Enter(CombatAIController* owner) override;

    void HitComplete();
    eng::Routine GoToCombatState();
};

}  // namespace QM_CombatCore
