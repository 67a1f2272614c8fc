#pragma once
// An enemy's loadout: weapons grouped by how they fight, each group and each weapon with a weight, and the draw
// that picks one by weight.

#include <vector>

#include "melee/ai/ai_states.h"

namespace eng {
class Fields;
class Random;
}  // namespace eng

namespace QM_ThirdPerson {
class EquippableItem;
}

namespace OpenWorldZorv {

struct EnemyWeaponChances {
    QM_ThirdPerson::EquippableItem* item = nullptr;
    float chance = 0;  ///< Weight among the group's weapons.

    void Describe(eng::Fields& f);
};

struct EnemyWeaponGroup {
    QM_CombatCore::AICombatType weaponType = QM_CombatCore::AICombatType::Melee;
    float typeChance = 50;  ///< Weight among the groups.
    std::vector<EnemyWeaponChances> weapons;

    void Describe(eng::Fields& f);
};

/// The index of an entry drawn by weight: r in [0, total], the first whose running sum reaches r, the last when
/// rounding leaves none; -1 for an empty list. A draw of 0 takes the first entry whatever its weight.
int DrawByWeight(const std::vector<float>& weights, eng::Random& random);

}  // namespace OpenWorldZorv
