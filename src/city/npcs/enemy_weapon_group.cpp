/*
 * Exposes the loadout's weights as data fields and turns one random number into an index by
 * walking a running sum.
 */
#include "city/npcs/enemy_weapon_group.h"

#include "core/items/equippable_item.h"
#include "engine/data/fields.h"
#include "engine/math/random.h"

namespace OpenWorldZorv {

void EnemyWeaponChances::Describe(eng::Fields& f) {
    f("item", item);
    f("chance", chance, {.min = 0});
}

void EnemyWeaponGroup::Describe(eng::Fields& f) {
    f("weaponType", weaponType);
    f("typeChance", typeChance, {.min = 0});
    f("weapons", weapons);
}

int DrawByWeight(const std::vector<float>& weights, eng::Random& random) {
    if (weights.empty()) return -1;
    float total = 0;
    for (float w : weights)
        total += w;
    // With weights 20, 30 and 50, r = 35 lies past the first sum, 20, and within the second, 50,
    // so index 1 is drawn.
    const float r = random.Range(0.0f, total);
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= r) return int(i);
    }
    return int(weights.size()) - 1;
}

}  // namespace OpenWorldZorv
