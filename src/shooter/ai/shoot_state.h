#pragma once
// A gunman at fighting distance: he keeps his range, aims, fires in bursts with pauses between them, reloads, and
// after a while of shooting asks the shared cover state whether to take cover. With the line of fire blocked he
// walks toward the target, or, when the target itself is in cover, fires at the cover after a second of aiming.

#include "engine/math/math.h"
#include "engine/scene/ref.h"
#include "melee/ai/ai_states.h"

namespace QM_CombatCore {
class FighterCore;
}

namespace QM_ShooterSystem {

class ShooterFighter;

class ShootState : public QM_CombatCore::AIState, public QM_CombatCore::IAIState {
public:
    int minBulletsPerBurst = 3;  ///< Shots a burst, drawn with both ends included.
    int maxBulletsPerBurst = 6;
    float fireRate = 0.1f;       ///< s between the shots of a burst.
    float minBurstDelay = 0.5f;  ///< s of pause between bursts.
    float maxBurstDelay = 1.5f;
    bool canCover = true;
    float minShootTime = 1.5f;  ///< s of shooting before the cover decision.
    float maxShootTime = 3;
    float shootMovementSpeed = 0.6f;  ///< m/s while shooting or repositioning.
    float holdStillSpeed = 0;         ///< m/s, set first every frame.

    int bulletsPerBurst = 0;
    int bulletsFired = 0;
    double nextShootTime = 0;   ///< Game s.
    float burstDelay = 0;       ///< s.
    double stateStartTime = 0;  ///< Game s; moved on while the shooting time does not run.
    float stateDuration = 0;    ///< s.
    float aimTimer = 0;         ///< s of aiming at a target in cover before firing at it.
    QM_CombatCore::CombatAIController* combatAI = nullptr;

    void Describe(eng::Fields& f) override;
    QM_CombatCore::AIStates StateKey() const override { return QM_CombatCore::AIStates::Shoot; }
    void Enter(QM_CombatCore::CombatAIController* owner) override;
    void Execute() override;
    void Exit() override;

    ShooterFighter* Shooter() const { return shooter_.Get(); }

private:
    void KeepRange(const QM_CombatCore::FighterCore& fighter, const QM_CombatCore::FighterCore& target);
    /// False when the state was left.
    bool CheckAmmunition();
    void ReloadWhenEmpty();
    void HandleBlockedLine(const QM_CombatCore::FighterCore& target, float dt);
    void DecideOnCover();
    void Burst();
    void DrawBurst();
    void SetSpeed(float speed);
    void SetDestination(eng::Vec3 point);

    eng::Ref<ShooterFighter> shooter_;
    eng::Ref<QM_CombatCore::FighterCore> fighterCore_;
    bool found_ = false;
};

}  // namespace QM_ShooterSystem
