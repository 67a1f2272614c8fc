#pragma once
// An entry of a melee weapon's attack lists: one attack, or a combo of steps, with the range and the target's
// health for which it may be chosen. Each step names its attack and, for a charged (held) press, another one.

#include <vector>

#include "melee/combat_core/fighter_action.h"

namespace eng {
class Fields;
}

namespace QM_CombatSystem {

using QM_CombatCore::AttackType;

class AttackData;
struct AttackContainer;

struct AttackSlot {
    AttackData* attack = nullptr;
    bool canBeCharged = false;
    AttackData* chargedAttack = nullptr;   ///< Played for a charged press when canBeCharged.
    AttackContainer* Container = nullptr;  ///< The entry that owns the step; set when the weapon is equipped.

    AttackData* Attack() const { return attack; }
    bool CanBeCharged() const { return canBeCharged; }
    AttackData* ChargedAttack() const { return chargedAttack; }
    void Describe(eng::Fields& f);
};

struct AttackContainer {
    QM_CombatCore::AttackType attackType = QM_CombatCore::AttackType::Single;
    float minDistance = 0;            ///< m to the target.
    float maxDistance = 4;            ///< m
    float healthThreshold = 100;      ///< Percent of the target's health at or below which the entry may be chosen.
    std::vector<AttackSlot> attacks;  ///< The steps of a combo.
    AttackSlot attack;                ///< The one step of any other kind.
    float animationDistance = 0;      ///< Kept with the entry; nothing reads it.
    bool serialized = false;

    QM_CombatCore::AttackType AttackType() const { return attackType; }
    void SetAttackType(QM_CombatCore::AttackType value) { attackType = value; }
    float MinDistance() const { return minDistance; }
    float MaxDistance() const { return maxDistance; }
    float HealthThreshold() const { return healthThreshold; }
    /// A combo's own steps; any other kind, a new list of its one step.
    std::vector<AttackSlot> AttackSlots() const;
    /// The slots that AttackSlots lists, in place, for writing their back references.
    std::vector<AttackSlot*> SlotsInPlace();
    void Describe(eng::Fields& f);
};

}  // namespace QM_CombatSystem
