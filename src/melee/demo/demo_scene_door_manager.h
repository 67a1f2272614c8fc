#pragma once
// The melee demonstration's rooms: the one room whose enemies are out, and the weapon the player fights them with.
// Walking into a room through its door brings out that room's enemies and hands the player the room's weapon;
// walking out takes them away and gives back the default weapon.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
struct Material;
class Object;
}  // namespace eng

namespace QM_CombatCore {
class FighterCore;
}

namespace QM_CombatSystem {

class MeleeWeapon;

class DemoSceneDoorManager : public eng::Component {
public:
    eng::Ref<eng::Object> currentObjectInTheRoom;  ///< What the current room brought out.
    MeleeWeapon* defaultWeapon = nullptr;          ///< Held outside the rooms.
    eng::Ref<QM_CombatCore::FighterCore> player;
    eng::Material* openedDoorMat = nullptr;
    eng::Material* closedDoorMat = nullptr;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    /// Takes away what the last room brought out; brings out the template's enemies, set against the player, when
    /// one is given; and hands the player the weapon (none: empty hands).
    void SetRoomForTutorial(MeleeWeapon* weaponData, std::string _object);
};

}  // namespace QM_CombatSystem
