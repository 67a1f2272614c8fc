/*
 * Each running frame overwrites four flags, Dodge, Roll, Equip and UnEquip, with whether their key
 * or touch button went down in that frame. A flag therefore lasts one running frame, and readers
 * have to look at it every frame.
 */
#include "melee/combat_core/combat_input_manger.h"

#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace QM_CombatCore {
namespace {
eng::ComponentRegistration<CombatInputManger> registration("CombatInputManger");
/// Before the player hub, as the other input readers run.
constexpr int kOrder = -30;
}  // namespace

CombatInputManger::CombatInputManger() {
    SetOrder(kOrder);
}

void CombatInputManger::Describe(eng::Fields& f) {
    f("dodgeKey", dodgeKey);
    f("rollKey", rollKey);
    f("equipKey", equipKey);
    f("unEquipKey", unEquipKey);
    f("dodgeButton", dodgeButton);
    f("rollButton", rollButton);
    f("equipButton", equipButton);
    f("unEquipButton", unEquipButton);
    f("Dodge", Dodge);
    f("Roll", Roll);
    f("Equip", Equip);
    f("UnEquip", UnEquip);
}

void CombatInputManger::OnUpdate() {
    if (world().time().deltaTime == 0) return;  // paused: keep what the last running frame read
    const eng::Input& input = world().input();
    // An empty button name is never looked up, which leaves the key alone to decide.
    auto pressed = [&](eng::Key key, const std::string& button) {
        return input.GetKeyDown(key) || (!button.empty() && input.GetButtonDown(button));
    };
    Dodge = pressed(dodgeKey, dodgeButton);
    Roll = pressed(rollKey, rollButton);
    Equip = pressed(equipKey, equipButton);
    // Equip and unequip share one key by default, so a single press sets both flags and the reader
    // must tell which applies.
    UnEquip = pressed(unEquipKey, unEquipButton);
}

}  // namespace QM_CombatCore
