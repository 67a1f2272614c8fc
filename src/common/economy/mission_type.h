#pragma once
// The kinds of mission. Their names appear in stored keys, so they are spelt as stored.

#include <cstdint>

#include "engine/data/enum_names.h"

namespace OpenWorldZorv {

enum class MissionType : int32_t {
    Delivery = 0,
    Fight = 1,
    Cat = 2,
    Parkour = 3,
    DiffuseBomb = 4,
    Antena = 5,
    BigKrovel = 6,
    BossFight = 7,
};
constexpr auto EnumNames(MissionType) {
    return eng::NameList("Delivery", "Fight", "Cat", "Parkour", "DiffuseBomb", "Antena", "BigKrovel", "BossFight");
}

}  // namespace OpenWorldZorv
