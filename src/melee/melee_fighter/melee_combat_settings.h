#pragma once
// The scene's melee rules, one per scene: when counters may be made, how long a press is held for a charged
// attack, and how far above or below a target may stand and still be attacked.

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace QM_CombatSystem {

class MeleeCombatSettings : public eng::Component {
public:
    /// The one in play; empty once it is destroyed.
    static inline eng::Ref<MeleeCombatSettings> i;

    bool onlyCounterWhileBlocking = false;
    bool onlyCounterFirstAttackOfCombo = true;
    bool sameInputForAttackAndCounter = false;  ///< The attack input counters too; the counter input is ignored.
    float holdTimeForChargedAttacks = 0.2f;     ///< s
    float verticalLimitForAttacks = 1;          ///< m of height between attacker and target.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    bool OnlyCounterWhileBlocking() const { return onlyCounterWhileBlocking; }
    bool OnlyCounterFirstAttackOfCombo() const { return onlyCounterFirstAttackOfCombo; }
    bool SameInputForAttackAndCounter() const { return sameInputForAttackAndCounter; }
    float HoldTimeForChargedAttacks() const { return holdTimeForChargedAttacks; }
    float VerticalLimitForAttacks() const { return verticalLimitForAttacks; }

    // The rules of the scene's settings, or the defaults when the scene has none.
    static bool OnlyCounterWhileBlockingNow();
    static bool OnlyCounterFirstAttackOfComboNow();
    static bool SameInputForAttackAndCounterNow();
    static float HoldTimeForChargedAttacksNow();
    static float VerticalLimitForAttacksNow();
};

}  // namespace QM_CombatSystem
