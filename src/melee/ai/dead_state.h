#pragma once
// The last state of an AI: out of the registry, its agent stopped, and its weapon dropped when it is set to.

#include "melee/ai/ai_states.h"

namespace QM_CombatCore {

class DeadState : public AIState, public IAIState {
public:
    AIStates StateKey() const override { return AIStates::Dead; }
    void Enter(CombatAIController* owner) override;
};

}  // namespace QM_CombatCore
