#pragma once
// Gunfire is heard: beside a shooting fighter, it gives every idle fighter of the sides it shoots at within the
// gun's sound range that shooter as a target, half a second after each shot; and likewise round the blast of
// each of its explosive rounds.

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace QM_CombatCore {
class CombatAIController;
class FighterCore;
}  // namespace QM_CombatCore

namespace QM_ShooterSystem {

class ShooterAmmoObject;
class ShooterFighter;

class ShootSoundEmitter : public eng::Component {
public:
    /// Colliders one alert looks at; any beyond are not heard.
    static constexpr size_t kHearingBuffer = 128;
    /// s between the sound and the listener turning on the shooter.
    static constexpr float kReactionDelay = 0.5f;

    eng::Ref<ShooterFighter> shooterFighter;
    eng::Ref<QM_CombatCore::FighterCore> fighterCore;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    /// Wakes the idle fighters within `radius` of `origin`.
    void Alert(float radius, eng::Vec3 origin);

private:
    void OnFire();
    void OnAmmoExploded(ShooterAmmoObject* ammo);
    eng::Routine TurnOnShooter(eng::Ref<QM_CombatCore::CombatAIController> listener);
};

}  // namespace QM_ShooterSystem
