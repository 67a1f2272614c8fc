/*
 * Swaps the contents of a demo room and sets layers so that the player and the room's fighters
 * target each other. OnCreate prepares the player once, and each call to SetRoomForTutorial
 * replaces the previous room, prepares the new one and changes the player's weapon. Layers are
 * looked up by name, and an object keeps its layer when the name is unknown.
 */
#include "melee/demo/demo_scene_door_manager.h"

#include <vector>

#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "melee/ai/combat_ai_controller.h"
#include "melee/combat_core/fighter_core.h"
#include "melee/combat_core/vision_sensor.h"
#include "melee/melee_fighter/melee_weapon.h"

namespace QM_CombatSystem {
namespace {
eng::ComponentRegistration<DemoSceneDoorManager> registration("DemoSceneDoorManager");

// Turns a layer name into a one-bit mask: index 3 gives 8. An unknown name gives 0, a mask with no
// layers, and avoids a shift by a negative count, which is undefined.
uint32_t MaskOf(eng::World& world, const char* layer) {
    const int index = world.layers().Index(layer);
    return index < 0 ? 0 : 1u << index;
}
}  // namespace

void DemoSceneDoorManager::Describe(eng::Fields& f) {
    f("currentObjectInTheRoom", currentObjectInTheRoom);
    f("defaultWeapon", defaultWeapon);
    f("player", player);
    f("openedDoorMat", openedDoorMat);
    f("closedDoorMat", closedDoorMat);
}

void DemoSceneDoorManager::OnCreate() {
    QM_CombatCore::FighterCore* fighter = player.Get();
    if (!fighter) return;
    const int layer = world().layers().Index("Player");
    if (layer >= 0) fighter->object().SetLayer(layer);
    fighter->targetLayer = MaskOf(world(), "Enemy");
}

// The old room goes first, whatever follows, so an empty name simply clears the room.
void DemoSceneDoorManager::SetRoomForTutorial(MeleeWeapon* weaponData, std::string _object) {
    if (eng::Object* current = currentObjectInTheRoom.Get()) world().Destroy(*current);
    // Reset at once so that the reference stays empty if no new room is made.
    currentObjectInTheRoom.Reset();
    auto* content = eng::ContentLibrary::Of(world());
    if (!_object.empty() && content) {
        eng::Object* room = content->Instantiate(_object);
        if (!room) {
            eng::log::Warning("[DemoSceneDoorManager] {} cannot bring out {}", name(), _object);
        } else {
            currentObjectInTheRoom.Reset(room);
            const int enemy = world().layers().Index("Enemy");
            const int sensor = world().layers().Index("VisionSensor");
            std::vector<QM_CombatCore::CombatAIController*> brains;
            room->GetAllInChildren(brains);
            for (QM_CombatCore::CombatAIController* ai : brains) {
                // Only objects with a brain are moved to the enemy layer; the rest of the room
                // keeps its layers.
                if (enemy >= 0) ai->object().SetLayer(enemy);
                if (auto* fighter = ai->Get<QM_CombatCore::FighterCore>())
                    fighter->targetLayer = MaskOf(world(), "Player");
            }
            std::vector<QM_CombatCore::VisionSensor*> sensors;
            // Sensors are collected separately because they sit on their own objects, apart from
            // the brains handled above.
            room->GetAllInChildren(sensors);
            if (sensor >= 0)
                for (QM_CombatCore::VisionSensor* s : sensors)
                    s->object().SetLayer(sensor);
        }
    }
    // Runs even when no room was brought out, and passes weaponData on unchecked, null included.
    if (QM_CombatCore::FighterCore* fighter = player.Get()) fighter->QuickSwitchWeapon(weaponData);
}

}  // namespace QM_CombatSystem
