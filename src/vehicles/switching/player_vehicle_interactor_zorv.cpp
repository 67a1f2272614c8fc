#include "vehicles/switching/player_vehicle_interactor_zorv.h"

#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"

namespace {
eng::ComponentRegistration<PlayerVehicleInteractorZorv> registration("PlayerVehicleInteractorZorv");

IDriveSource* DriveSourceAbove(eng::Collider& collider) {
    return collider.object().GetInParent<IDriveSource>(true);
}

}  // namespace

void PlayerVehicleInteractorZorv::Describe(eng::Fields& f) {
    f("vehicleSwitchManagerZorv", vehicleSwitchManagerZorv);
}

void PlayerVehicleInteractorZorv::OnStart() {
    vehicleSwitchManagerZorv.Reset(PlayerVehicleSwitchManagerZorv::instance());
}

void PlayerVehicleInteractorZorv::OnTriggerEnter(eng::Collider& other) {
    if (!vehicleSwitchManagerZorv) return;
    if (IDriveSource* vehicle = DriveSourceAbove(other)) vehicleSwitchManagerZorv->DetectVehicle(vehicle);
}

void PlayerVehicleInteractorZorv::OnTriggerExit(eng::Collider& other) {
    if (!vehicleSwitchManagerZorv) return;
    if (DriveSourceAbove(other) == vehicleSwitchManagerZorv->nearbyVehicle())
        vehicleSwitchManagerZorv->Un_DetectVehicle();
}
