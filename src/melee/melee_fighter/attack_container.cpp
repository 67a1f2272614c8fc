/*
 * Describes attack slots and containers to the field system, and gives out a container's slots:
 * the list for a Combo, the single `attack` for other types.
 */
#include "melee/melee_fighter/attack_container.h"

#include "engine/data/fields.h"
#include "melee/melee_fighter/attack_data.h"

namespace QM_CombatSystem {

void AttackSlot::Describe(eng::Fields& f) {
    f("attack", attack);
    f("canBeCharged", canBeCharged);
    f("chargedAttack", chargedAttack);
}

// Returns copies, so changing them does not alter the container. A single attack comes as a list
// of one.
std::vector<AttackSlot> AttackContainer::AttackSlots() const {
    if (attackType == QM_CombatCore::AttackType::Combo) return attacks;
    return {attack};
}

// Points at the container's own slots, so changes reach it. Adding to or removing from `attacks`
// can invalidate these pointers.
std::vector<AttackSlot*> AttackContainer::SlotsInPlace() {
    std::vector<AttackSlot*> slots;
    if (attackType == QM_CombatCore::AttackType::Combo) {
        for (AttackSlot& slot : attacks)
            slots.push_back(&slot);
    } else {
        slots.push_back(&attack);
    }
    return slots;
}

void AttackContainer::Describe(eng::Fields& f) {
    f("attackType", attackType);
    f("minDistance", minDistance, {.unit = "m", .min = 0});
    f("maxDistance", maxDistance, {.unit = "m", .min = 0});
    f("healthThreshold", healthThreshold, {.unit = "%", .min = 0, .max = 100});
    f("attacks", attacks);
    f("attack", attack);
    f("animationDistance", animationDistance, {.unit = "m"});
    f("serialized", serialized);
}

}  // namespace QM_CombatSystem
