/*
 * Drives one demonstration room from its doorway. A collider on the Player layer entering the
 * trigger raises `enter`, has the manager change the room's contents and the weapon, and then sets
 * the adjacent doors. The doors follow from `enter` alone, so the flag has to be changed before
 * HandleDoorState runs. ExitFromRoom does not lower the flag itself: its caller must have done so
 * already.
 */
#include "melee/demo/door_controller.h"

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/demo/demo_scene_door_manager.h"
#include "melee/melee_fighter/melee_weapon.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<DoorController> registration("DoorController");
}

void DoorController::Describe(eng::Fields& f) {
    f("spawnObject", spawnObject);
    f("weaponData", weaponData);
    f("adjacentDoors", adjacentDoors);
    f.Method("HandleDoorState", &DoorController::HandleDoorState);
    f.Method("ExitFromRoom", &DoorController::ExitFromRoom);
    // Read-out.
    f("enter", enter);
}

void DoorController::OnCreate() {
    std::vector<DemoSceneDoorManager*> managers;
    world().FindComponents(managers);
    // Where the world holds several managers, the first one found serves. With none the ref stays
    // empty: the doors then keep their material, though their colliders still switch.
    if (!managers.empty()) doorManager.Reset(managers.front());
}

void DoorController::OnStart() {
    // The doors look as the room is: open until someone walks in.
    HandleDoorState();
}

void DoorController::OnTriggerEnter(eng::Collider& other) {
    // The flag also makes an entry count once: without it, a second contact while inside would
    // call SetRoomForTutorial again and replace what the room had brought out.
    if (enter || other.object().layer() != world().layers().Index("Player")) return;
    enter = true;
    if (DemoSceneDoorManager* manager = doorManager.Get()) manager->SetRoomForTutorial(weaponData, spawnObject);
    HandleDoorState();
}

void DoorController::HandleDoorState() {
    const DemoSceneDoorManager* manager = doorManager.Get();
    eng::Material* look = manager ? (enter ? manager->closedDoorMat : manager->openedDoorMat) : nullptr;
    for (const eng::Ref<eng::Object>& entry : adjacentDoors) {
        eng::Object* door = entry.Get();
        if (!door) continue;
        if (auto* renderer = door->Get<eng::MeshRenderer>(); renderer && look)
            renderer->material = eng::SharedAsset<eng::Material>(look);
        if (auto* collider = door->Get<eng::Collider>()) collider->SetEnabled(enter);
    }
}

void DoorController::ExitFromRoom() {
    if (DemoSceneDoorManager* manager = doorManager.Get()) manager->SetRoomForTutorial(manager->defaultWeapon, "");
    HandleDoorState();
}

}  // namespace QM_CombatSystem
