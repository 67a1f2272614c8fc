#pragma once
// The heroes. Their names appear in stored keys, so they are spelt as stored.

#include <cstdint>

#include "engine/data/enum_names.h"

enum class PlayerType : int32_t { None = 0, Krovel = 1, Kalvex = 2, Murkel = 3, Quillon = 4, Gangster = 5 };
constexpr auto EnumNames(PlayerType) {
    return eng::NameList("None", "Krovel", "Kalvex", "Murkel", "Quillon", "Gangster");
}
