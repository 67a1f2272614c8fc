#pragma once

#include <cstdint>

#include "engine/data/enum_names.h"

namespace QM_Core {

/// The player's coarse state; the orbit camera derives its own state from it.
enum class SystemState : int32_t {
    Locomotion = 0,
    Parkour = 1,
    Climbing = 2,
    Combat = 3,
    GrapplingHook = 4,
    Swing = 5,
    Shooter = 6,
    Cover = 7,
    Zipline = 8,
    Gliding = 9,
    Swim = 10,
    Sliding = 11,
    Other = 12,
};
constexpr auto EnumNames(SystemState) {
    return eng::NameList("Locomotion", "Parkour", "Climbing", "Combat", "GrapplingHook", "Swing", "Shooter", "Cover",
                         "Zipline", "Gliding", "Swim", "Sliding", "Other");
}

/// Kept for systems that report a finer state; none does, so it stays None.
enum class SubSystemState : int32_t { None = 0, Combat = 1, Climbing = 2, Other = 3 };
constexpr auto EnumNames(SubSystemState) {
    return eng::NameList("None", "Combat", "Climbing", "Other");
}

}  // namespace QM_Core
