#pragma once

#include <cstdint>

#include "engine/data/enum_names.h"

/// What the player controls. Drive sources report Car (tanks too), Bike, Helicopter or Airplane; SuperHero marks
/// the hero's own camera; Tank is a category of the phone's vehicle catalogue only.
enum class PlayerVehicleType : int32_t {
    None = 0,
    SuperHero = 1,
    Car = 2,
    Bike = 3,
    Helicopter = 4,
    Airplane = 5,
    Tank = 6,
};
constexpr auto EnumNames(PlayerVehicleType) {
    return eng::NameList("None", "SuperHero", "Car", "Bike", "Helicopter", "Airplane", "Tank");
}
