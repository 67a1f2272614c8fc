/*
 * Reduces damage by the target's defence, either by a growing share or by a flat, capped amount; a
 * null target counts as defence 0.
 */
#include "core/damage/damage_calculator.h"

#include <algorithm>

#include "core/damage/damagable.h"

namespace QM_Core {
namespace {

float DefenseOf(const Damagable* damagable) {
    return damagable ? damagable->GetDefense() : 0.0f;
}

}  // namespace

float DamageCalculator::CalculateDamage(float weaponDamage, float attackDamage, const Damagable* damagable) {
    return ApplyDefenseReductionPrecentage(weaponDamage + attackDamage, damagable);
}

float DamageCalculator::ApplyDefenseReductionPrecentage(float damage, const Damagable* damagable) {
    float d = DefenseOf(damagable);
    if (d + 10 == 0) return damage;  // A defence of exactly -10 would divide by zero; treat it as none.
    // Defence 5 leaves two thirds, so 30 becomes 20.
    return damage * (1 - d / (d + 10));
}

float DamageCalculator::ApplyDefenseReductionDirect(float damage, const Damagable* damagable) {
    // Damage 20 against defence 15 loses only 10. The inner max keeps the bounds in order for
    // negative damage, which passes through unchanged.
    float d = std::clamp(DefenseOf(damagable), 0.0f, std::max(0.0f, damage * 0.5f));
    return damage - d;
}

}  // namespace QM_Core
