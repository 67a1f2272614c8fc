#pragma once
// The rationed abilities: the grappling hook, the dodge and the four power-ups.

#include <cstdint>

#include "engine/data/enum_names.h"

enum class PowerUpType : int32_t { Hook = 0, Dodge = 1, PowerUps1 = 2, PowerUps2 = 3, PowerUps3 = 4, PowerUps4 = 5 };
constexpr auto EnumNames(PowerUpType) {
    return eng::NameList("Hook", "Dodge", "PowerUps1", "PowerUps2", "PowerUps3", "PowerUps4");
}
