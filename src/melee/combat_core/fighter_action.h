#pragma once
// What a fighter is doing now (one action at a time), which way it dodges, and the kinds of melee attack.

#include <cstdint>

#include "engine/data/enum_names.h"

namespace QM_CombatCore {

enum class FighterAction : int32_t {
    None = 0,
    Attacking = 1,
    Blocking = 2,
    Dodging = 3,
    TakingHit = 4,
    TakingBlockedHit = 5,
    GettingUp = 6,
    SwitchingWeapon = 7,
    Taunt = 8,
    Shooting = 9,
    ThrowingObject = 10,
    Reloading = 11,
    Other = 12,
};
constexpr auto EnumNames(FighterAction) {
    return eng::NameList("None", "Attacking", "Blocking", "Dodging", "TakingHit", "TakingBlockedHit", "GettingUp",
                         "SwitchingWeapon", "Taunt", "Shooting", "ThrowingObject", "Reloading", "Other");
}

enum class DodgeDirection : int32_t { AwayFromTarget = 0, TowardsTarget = 1, Backward = 2, Forward = 3 };
constexpr auto EnumNames(DodgeDirection) {
    return eng::NameList("AwayFromTarget", "TowardsTarget", "Backward", "Forward");
}

/// Through hitbox contacts a knocked-down fighter takes only GroundAttack hits, and a standing one never.
enum class AttackType : int32_t { Single = 0, Combo = 1, Stealth = 2, GroundAttack = 3 };
constexpr auto EnumNames(AttackType) {
    return eng::NameList("Single", "Combo", "Stealth", "GroundAttack");
}

}  // namespace QM_CombatCore
