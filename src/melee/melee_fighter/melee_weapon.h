#pragma once
// A melee weapon item (fists, a bat): its normal, heavy and special attack entries, whether it counters, and how
// close a target may stand before an attack pushes it back. The entries and their attacks are shared by every
// fighter that holds the weapon.

#include <vector>

#include "melee/combat_core/combat_weapon.h"
#include "melee/melee_fighter/attack_container.h"

namespace eng {
class Clip;
}

namespace QM_CombatSystem {

class MeleeWeapon : public QM_CombatCore::CombatWeapon {
public:
    static constexpr const char* kCategoryPath = "Category/Melee Weapon";

    std::vector<AttackContainer> attacks;
    std::vector<AttackContainer> heavyAttacks;
    std::vector<AttackContainer> specialAttacks;
    bool canCounter = true;
    bool playActionIfCounterMisused = false;
    eng::Clip* counterMisusedAction = nullptr;  ///< Played as a taunt when a counter press finds nothing.
    float minAttackDistance = 0;                ///< m; a nearer target is pushed back by attacks that do not close in.
    bool useRootmotion = false;                 ///< The stance moves by the animator's root motion.

    void Describe(eng::Fields& f) override;
    void OnLoaded() override;

    std::vector<AttackContainer>& Attacks() { return attacks; }
    std::vector<AttackContainer>& HeavyAttacks() { return heavyAttacks; }
    std::vector<AttackContainer>& SpecialAttacks() { return specialAttacks; }
    bool CanCounter() const { return canCounter; }
    bool PlayActionIfCounterMisused() const { return playActionIfCounterMisused; }
    eng::Clip* CounterMisusedAction() const { return counterMisusedAction; }
    float MinAttackDistance() const { return minAttackDistance; }
    bool UseRootmotion() const { return useRootmotion; }

    /// Points every step at the entry it belongs to.
    void InIt();
    /// Sets the category to the melee weapons' category, loaded from the content.
    void SetCategory(eng::ContentLibrary& content) override;
};

}  // namespace QM_CombatSystem
