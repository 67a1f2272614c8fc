#pragma once
// A gunman falls back to a random point near him for a few seconds, then chases again. Only a trigger volume or
// an authored path's end leads here.

#include "engine/math/math.h"
#include "melee/ai/ai_states.h"

namespace QM_ShooterSystem {

class RegroupState : public QM_CombatCore::AIState, public QM_CombatCore::IAIState {
public:
    float minRegroupTime = 2;  ///< s before he chases again.
    float maxRegroupTime = 4;
    float regroupSpeed = 2.5f;  ///< m/s.
    float regroupRadius = 5;    ///< m round him.

    double stateStartTime = 0;  ///< Game s.
    float stateDuration = 0;    ///< s.
    eng::Vec3 regroupTarget{0};
    QM_CombatCore::CombatAIController* combatAI = nullptr;

    void Describe(eng::Fields& f) override;
    QM_CombatCore::AIStates StateKey() const override { return QM_CombatCore::AIStates::Regroup; }
    void Enter(QM_CombatCore::CombatAIController* owner) override;
    void Execute() override;

private:
    eng::Vec3 PickRegroupPoint() const;
};

}  // namespace QM_ShooterSystem
