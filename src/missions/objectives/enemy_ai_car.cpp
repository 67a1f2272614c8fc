#include "missions/objectives/enemy_ai_car.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"
#include "vehicles/switching/i_drive_source.h"
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"

namespace OpenWorldZorv {
namespace {
eng::ComponentRegistration<EnemyAICar> registration("EnemyAICar");
}

void EnemyAICar::Describe(eng::Fields& f) {
    f.Method("EnemyCarDestroy", &EnemyAICar::EnemyCarDestroy);
}

void EnemyAICar::EnemyCarDestroy() {
    OnEnemyCarDestroy.Raise(this);
    // Taken for a drive, the car holds the seated hero, who would go with it: he is put out beside it first.
    if (IsDrivenByPlayer())
        if (auto* vehicles = PlayerVehicleSwitchManagerZorv::instance()) vehicles->ExitVehicle();
    world().Destroy(object());
}

bool EnemyAICar::IsDrivenByPlayer() {
    for (auto& component : object().components())
        if (auto* source = dynamic_cast<IDriveSource*>(component.get())) return source->IsDrivenByPlayer();
    return false;
}

}  // namespace OpenWorldZorv
