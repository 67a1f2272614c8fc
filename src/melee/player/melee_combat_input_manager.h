#pragma once
// The player's melee input: attack, heavy, special and counter presses become one attack request each (a tap on
// release, a hold of the charge time while still held), and the block and combat-mode inputs become flags.

#include <string>

#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace QM_CombatSystem {

class MeleeCombatInputManager : public eng::Component {
public:
    eng::Key attackKey = eng::Key::Mouse0;
    eng::Key blockKey = eng::Key::Mouse1;
    eng::Key combatModeKey = eng::Key::F;
    eng::Key heavyAttackKey = eng::Key::R;
    eng::Key specialAttackKey = eng::Key::X;
    eng::Key counterKey = eng::Key::Q;
    // Touch buttons; an empty name is never pressed.
    std::string attackButton, blockButton, combatModeButton, counterButton, heavyAttackButton, specialAttackButton;

    /// Hold time (s), isHeavyAttack, isCounter, isCharged, isSpecialAttack.
    eng::Event<float, bool, bool, bool, bool> OnAttackPressed;

    bool Block = false;       ///< Held this frame.
    bool CombatMode = false;  ///< Went down this frame.
    bool attackDown = false, heavyAttackDown = false, specialAttackDown = false;
    float AttackHoldTime = 0, HeavyAttackHoldTime = 0, SpecialAttackHoldTime = 0;  ///< s
    float chargeTime = 0;                                                          ///< s; from the scene's melee rules.
    bool useAttackInputForCounter = false;

    MeleeCombatInputManager();
    void Describe(eng::Fields& f) override;
    void OnStart() override;
    void OnUpdate() override;

    bool IsButtonDown(const std::string& button) const;
    bool IsButtonUp(const std::string& button) const;

private:
    /// One attack input: marks it held on its press, and raises a request on release or once the charge time is
    /// reached.
    void Track(eng::Key key, const std::string& button, bool& down, float& holdTime, bool heavy, bool counter,
               bool special);
};

}  // namespace QM_CombatSystem
