#pragma once
// The trigger in a demonstration room's doorway: the player walking in brings out the room's enemies, hands him
// the room's weapon and shuts the room's doors behind him.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
class Object;
}  // namespace eng

namespace QM_CombatSystem {

class DemoSceneDoorManager;
class MeleeWeapon;

class DoorController : public eng::Component {
public:
    std::string spawnObject;            ///< Template of the room's enemies.
    MeleeWeapon* weaponData = nullptr;  ///< Handed to the player in the room.
    eng::Ref<DemoSceneDoorManager> doorManager;
    bool enter = false;  ///< The player is inside.
    std::vector<eng::Ref<eng::Object>> adjacentDoors;

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;

    /// Doors shut (shown closed, colliders on) while the player is inside, open otherwise.
    void HandleDoorState();
    void ExitFromRoom();
};

}  // namespace QM_CombatSystem
