/*
 * Holds the hero entries as an asset and finds one by its type with a search from the front.
 */
#include "world/player/player_data_config.h"

#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"

namespace {
eng::AssetRegistration<PlayerDataConfig> registration("PlayerDataConfig");
}

void PlayerData::Describe(eng::Fields& f) {
    f("Type", Type);
    f("Name", Name);
    f("Description", Description);
    f("PlayerIcon", PlayerIcon);
}

void PlayerDataConfig::Describe(eng::Fields& f) {
    f("playerDatas", playerDatas);
}

const PlayerData* PlayerDataConfig::GetPlayerData(PlayerType type) const {
    // The pointer leads into playerDatas itself, so changing that vector can leave it dangling.
    for (const PlayerData& data : playerDatas)
        if (data.Type == type) return &data;
    eng::log::Error("No Player Data Found of Type ={}", eng::NameOf(type));
    return nullptr;
}
