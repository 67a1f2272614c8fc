/*
 * Parents an object to the seat with no offset or turn, and later lets it go. ExitPlayer works on
 * Driver, so it does nothing until EnterPlayer or the scene data has set one.
 */
#include "vehicles/switching/player_vehicle.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"

namespace {
eng::ComponentRegistration<PlayerVehicle> registration("PlayerVehicle");
}

void PlayerVehicle::Describe(eng::Fields& f) {
    f("DriveSeat", DriveSeat);
    f("ExitPos", ExitPos);
    f("Driver", Driver);
    f.Method("EnterPlayer", &PlayerVehicle::EnterPlayer);
    f.Method("ExitPlayer", &PlayerVehicle::ExitPlayer);
}

void PlayerVehicle::EnterPlayer(eng::Object* player) {
    if (!player) return;
    Driver.Reset(player);
    if (DriveSeat) {
        player->SetParent(&DriveSeat->object(), false);
        player->transform().SetLocalPosition(eng::Vec3(0));
        player->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
    }
    // The switch just keeps this reference. Hiding the object, changing cameras and naming a new
    // current player are no part of this path.
    if (auto* vehicleSwitch = PlayerVehicleSwitchManagerZorv::instance()) vehicleSwitch->RegisterPlayerVehicle(this);
}

void PlayerVehicle::ExitPlayer() {
    eng::Object* driver = Driver.Get();
    if (!driver) return;
    if (ExitPos) {
        driver->transform().SetLocalPosition(ExitPos->localPosition());
        driver->transform().SetLocalRotation(ExitPos->localRotation());
    }
    driver->SetParent(nullptr, true);
}
