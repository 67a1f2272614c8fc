#pragma once
// The player's dodge, roll, equip and unequip presses, read once a frame from a key or a touch button.

#include <string>

#include "engine/input/keys.h"
#include "engine/scene/component.h"

namespace QM_CombatCore {

class CombatInputManger : public eng::Component {
public:
    eng::Key dodgeKey = eng::Key::LeftAlt;
    eng::Key rollKey = eng::Key::Space;
    eng::Key equipKey = eng::Key::Alpha1;
    eng::Key unEquipKey = eng::Key::Alpha1;
    std::string dodgeButton, rollButton, equipButton, unEquipButton;  ///< Touch buttons; empty: none.

    bool Dodge = false, Roll = false, Equip = false, UnEquip = false;

    CombatInputManger();
    void Describe(eng::Fields& f) override;
    void OnUpdate() override;
};

}  // namespace QM_CombatCore
