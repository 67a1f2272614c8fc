/*
 * Gives the weather choices fixed numbers and names in matching order.
 */
#pragma once

#include <cstdint>

#include "engine/data/enum_names.h"

enum class WeatherType : int32_t { Day = 0, Night = 1, Cloudy = 2 };
constexpr auto EnumNames(WeatherType) {
    return eng::NameList("Day", "Night", "Cloudy");
}
