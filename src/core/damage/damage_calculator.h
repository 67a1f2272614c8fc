#pragma once
// Damage after armour, d being the defence of the armour the target wears.

namespace QM_Core {

class Damagable;

class DamageCalculator {
public:
    /// ApplyDefenseReductionPrecentage(weaponDamage + attackDamage, damagable).
    static float CalculateDamage(float weaponDamage, float attackDamage, const Damagable* damagable);
    /// damage × (1 - d / (d + 10)): defence 10 halves the damage, 30 leaves a quarter.
    static float ApplyDefenseReductionPrecentage(float damage, const Damagable* damagable);
    /// damage - d, d clamped to 0 .. half the damage.
    static float ApplyDefenseReductionDirect(float damage, const Damagable* damagable);
};

}  // namespace QM_Core
