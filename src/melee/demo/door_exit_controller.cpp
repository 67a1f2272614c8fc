/*
 * Ends a stay in a room: a collider on the Player layer touching this trigger lowers the entry
 * trigger's flag and calls its ExitFromRoom.
 */
#include "melee/demo/door_exit_controller.h"

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/demo/door_controller.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<DoorExitController> registration("DoorExitController");
}

void DoorExitController::Describe(eng::Fields& f) {
    f("enterPoint", enterPoint);
}

void DoorExitController::OnTriggerEnter(eng::Collider& other) {
    DoorController* room = enterPoint.Get();
    if (!room || other.object().layer() != world().layers().Index("Player")) return;
    // Lowered first because ExitFromRoom finishes by setting the doors from this flag; in the
    // other order they would stay shut.
    room->enter = false;
    room->ExitFromRoom();
}

}  // namespace QM_CombatSystem
