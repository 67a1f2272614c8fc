/*
 * Passes a fixed amount to the hero's health when the base class reports that he walked in.
 */
#include "world/props/env_health_props.h"

#include "core/damage/damagable.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<Env_HealthProps> registration("Env_HealthProps");
}

void Env_HealthProps::Describe(eng::Fields& f) {
    EnviromentProps::Describe(f);
    f("RewardedHealth", RewardedHealth);
}

void Env_HealthProps::PerformPropsAction(eng::Object& hero) {
    // The reward is skipped when the hero has no Damagable; the kit vanishes either way.
    if (auto* health = hero.Get<QM_Core::Damagable>()) health->IncreaseHealth(RewardedHealth, true);
}

}  // namespace OpenWorldZorv
