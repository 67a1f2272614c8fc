#pragma once

#include <cstdint>

#include "engine/data/enum_names.h"

namespace QM_ThirdPerson {

/// The camera's view of the player's state: which settings frame him.
enum class CameraState : int32_t {
    Locomotion = 0,
    Parkour = 1,
    Climbing = 2,
    Combat = 3,
    GrapplingHook = 4,
    Swing = 5,
    Other = 6,
    Crouching = 7,
    Shooter = 8,
    Cover = 9,
    Swim = 10,
};
constexpr auto EnumNames(CameraState) {
    return eng::NameList("Locomotion", "Parkour", "Climbing", "Combat", "GrapplingHook", "Swing", "Other", "Crouching",
                         "Shooter", "Cover", "Swim");
}

}  // namespace QM_ThirdPerson
