#pragma once

#include <cstdint>

#include "engine/data/enum_names.h"

namespace OpenWorldZorv {

/// What the background music plays: roaming, one per kind of mission, or driving.
enum class GameMusicState : int32_t {
    FreeRoam = 0,
    FightMission = 1,
    DeliveryMission = 2,
    BossFight = 3,
    VehicleDriving = 4,
    BombMission = 5,
    FindCatMission = 6,
    ParkourMission = 7,
};
constexpr auto EnumNames(GameMusicState) {
    return eng::NameList("FreeRoam", "FightMission", "DeliveryMission", "BossFight", "VehicleDriving", "BombMission",
                         "FindCatMission", "ParkourMission");
}

}  // namespace OpenWorldZorv
