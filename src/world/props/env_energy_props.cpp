/*
 * Passes a fixed amount to the hero's breath when the base class reports that he walked in.
 */
#include "world/props/env_energy_props.h"

#include "core/damage/damagable.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<Env_EnergyProps> registration("Env_EnergyProps");
}

void Env_EnergyProps::Describe(eng::Fields& f) {
    EnviromentProps::Describe(f);
    f("RewardedEnergy", RewardedEnergy);
}

void Env_EnergyProps::PerformPropsAction(eng::Object& hero) {
    // A hero without a Damagable gains nothing, yet the base class still switches the prop off.
    if (auto* health = hero.Get<QM_Core::Damagable>()) health->UpdateBreath(RewardedEnergy);
}

}  // namespace OpenWorldZorv
