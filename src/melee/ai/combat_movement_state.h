#pragma once
// A melee AI at fighting distance from its target: it closes in (slowly, or running when far), waits facing the
// target, or circles round it, and attacks by itself only when the director does not govern the target.

#include "engine/math/math.h"
#include "melee/ai/ai_states.h"

namespace QM_CombatCore {
class FighterCore;
}

namespace QM_CombatSystem {

enum class AICombatStates : int32_t { Idle = 0, Chase = 1, Circling = 2 };
constexpr auto EnumNames(AICombatStates) {
    return eng::NameList("Idle", "Chase", "Circling");
}

class CombatMovementState : public QM_CombatCore::AIState, public QM_CombatCore::IAIState {
public:
    eng::Vec2 attackAttemptTimeRange{2, 6};  ///< s since the last attack after which it attacks by itself.
    eng::Vec2 idleTimeRange{2, 5};           ///< s of one wait.
    eng::Vec2 circlingTimeRange{3, 6};       ///< s of one circling run.
    float rotateTowardsTargetSpeed = 150;    ///< deg/s while waiting.
    float circlingDistThreshold = 1.5f;      ///< m; nearer than this it stops circling.

    float timer = 0;  ///< s left of the wait or the circling run.
    int circlingDir = 1;
    bool slowChase = true;  ///< Chasing at combat speed rather than running.
    AICombatStates state = AICombatStates::Idle;
    float attackAttemptTime = 0;  ///< s, drawn on entry.
    QM_CombatCore::CombatAIController* combatAI = nullptr;
    float lastIdleTime = 0;      ///< s, the length of the latest wait drawn (0 before the first).
    float lastCirclingTime = 0;  ///< s, the length of the latest circling run drawn (0 before the first).

    void Describe(eng::Fields& f) override;
    QM_CombatCore::AIStates StateKey() const override { return QM_CombatCore::AIStates::CombatMovement; }
    void Enter(QM_CombatCore::CombatAIController* owner) override;
    void Execute() override;
    void Exit() override;

    void StartChase();
    void StartIdle();
    void StartCircling();

private:
    bool MayAttackByItself(const QM_CombatCore::FighterCore& target) const;
    bool NoStraightWayTo(eng::Vec3 point) const;
    void Circle(eng::Vec3 targetPosition, float dt);
    void Chase(eng::Vec3 targetPosition);
    void FaceTarget(eng::Vec3 targetPosition, float dt);
    void SetCombatMode(bool on);
};

}  // namespace QM_CombatSystem
