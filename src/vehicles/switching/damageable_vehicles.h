#pragma once
// The health of a vehicle. When it dies it leaves a wreck and a blast where it stood, hides, and comes back at full
// health once the player has gone far enough away.

#include <string>

#include "core/damage/damagable.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace QM_ShooterSystem {
class ShooterAmmo;
}

class DamageableVehicles : public QM_Core::Damagable {
public:
    std::string DestroyVehiclePrefab;                        ///< Template of the wreck left behind; it stays.
    QM_ShooterSystem::ShooterAmmo* explosiveAmmo = nullptr;  ///< Timed; a fuse of 0 goes off at once.
    eng::Event<> onExplode;
    bool isTrafficVehicle = false;  ///< Traffic cars blow up a frame later.

    void Describe(eng::Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Between its death and its hiding.
    bool isExploding() const { return exploding_.Running(); }

private:
    void OnCarDestory();
    bool IsDrivenByPlayer();
    eng::Routine Explode();

    eng::RoutineHandle exploding_;
};
