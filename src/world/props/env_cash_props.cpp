/*
 * Pays a fixed amount into the player's cash when the base class reports that the hero walked in.
 */
#include "world/props/env_cash_props.h"

#include "common/economy/player_economy_manager.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<Env_CashProps> registration("Env_CashProps");
}

void Env_CashProps::Describe(eng::Fields& f) {
    EnviromentProps::Describe(f);
    f("RewardedCash", RewardedCash, {.min = 0});
}

void Env_CashProps::PerformPropsAction(eng::Object& hero) {
    // The cast drops the fraction: a RewardedCash of 12.9 pays 12.
    PlayerEconomyManager::UpdateCash(world(), int(RewardedCash));
}

}  // namespace OpenWorldZorv
