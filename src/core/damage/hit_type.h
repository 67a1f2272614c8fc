#pragma once

#include <cstdint>

#include "engine/data/enum_names.h"

namespace QM_Core {

/// The kind of a hit: melee weapons report Melee; projectiles, explosions and power-ups report Ranged.
enum class HitType : int32_t { Any = 0, Melee = 1, Ranged = 2 };
constexpr auto EnumNames(HitType) {
    return eng::NameList("Any", "Melee", "Ranged");
}

}  // namespace QM_Core
