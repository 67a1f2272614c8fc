/*
 * Turns trigger contacts into the vehicle switch's nearby vehicle, which its Get In button and key
 * then use. Contacts before OnStart count only if the scene data has already bound a switch.
 */
#include "vehicles/switching/player_vehicle_interactor_zorv.h"

#include "common/ports/current_player.h"
#include "common/ports/port.h"
#include "engine/data/fields.h"
#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"

namespace {
eng::ComponentRegistration<PlayerVehicleInteractorZorv> registration("PlayerVehicleInteractorZorv");

IDriveSource* DriveSourceAbove(eng::Collider& collider) {
    // Searches upward, so a trigger on a child part still leads to its vehicle.
    return collider.object().GetInParent<IDriveSource>(true);
}

}  // namespace

void PlayerVehicleInteractorZorv::Describe(eng::Fields& f) {
    f("vehicleSwitchManagerZorv", vehicleSwitchManagerZorv);
    f("attachToHero", attachToHero);
}

void PlayerVehicleInteractorZorv::OnStart() {
    vehicleSwitchManagerZorv.Reset(PlayerVehicleSwitchManagerZorv::instance());
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    eng::Object* hero = players ? players->CurrentSuperHero() : nullptr;
    if (!attachToHero || !hero) return;
    object().SetParent(hero, false);
    transform().SetLocalPose(eng::Vec3(0), eng::Quat(1, 0, 0, 0));
}

void PlayerVehicleInteractorZorv::OnTriggerEnter(eng::Collider& other) {
    if (!vehicleSwitchManagerZorv) return;
    if (IDriveSource* vehicle = DriveSourceAbove(other)) vehicleSwitchManagerZorv->DetectVehicle(vehicle);
}

void PlayerVehicleInteractorZorv::OnTriggerExit(eng::Collider& other) {
    if (!vehicleSwitchManagerZorv) return;
    // Guards overlapping reaches: after touching A and then B, leaving A finds B remembered and
    // keeps it.
    if (DriveSourceAbove(other) == vehicleSwitchManagerZorv->nearbyVehicle())
        vehicleSwitchManagerZorv->Un_DetectVehicle();
}
