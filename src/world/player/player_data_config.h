#pragma once
// How each hero is shown: name, a line about him and his icon, for dialogues and menus.

#include <string>
#include <vector>

#include "common/economy/player_type.h"
#include "engine/data/asset.h"

namespace eng {
class Fields;
}

struct PlayerData {
    PlayerType Type = PlayerType::None;
    std::string Name;
    std::string Description;
    std::string PlayerIcon;  ///< An icon name, as the UI's <icon=NAME> tag takes it.

    void Describe(eng::Fields& f);
};

class PlayerDataConfig : public eng::Asset {
public:
    std::vector<PlayerData> playerDatas;

    void Describe(eng::Fields& f) override;
    /// The first entry of that type; nullptr (and an error line) when there is none.
    const PlayerData* GetPlayerData(PlayerType type) const;
};
