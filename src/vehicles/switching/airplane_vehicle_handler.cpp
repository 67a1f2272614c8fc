/*
 * Switches the flight camera and control panel on when the player boards and off when he leaves.
 * Boarding first prepares the pilot figure from the player's helicopter avatar, then aims the
 * camera and finally hands the figure to the vehicle.
 */
#include "vehicles/switching/airplane_vehicle_handler.h"

#include "common/ports/current_player.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "vehicles/helicopter/helicopter_camera_controller.h"
#include "vehicles/switching/i_drive_source.h"

namespace {
eng::ComponentRegistration<AirplaneVehicleHandler> registration("AirplaneVehicleHandler");
}

void AirplaneVehicleHandler::Describe(eng::Fields& f) {
    VehicleHandlerBase::Describe(f);
    f("heliCamera", heliCamera);
    f("HeliControls", HeliControls);
    f("MachineGunBtn", MachineGunBtn);
    f("MissileGunBtn", MissileGunBtn);
}

void AirplaneVehicleHandler::OnCreate() {
    instance_.Reset(this);
}

void AirplaneVehicleHandler::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void AirplaneVehicleHandler::OnEnterVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) {
    if (pm) CreateDriverOnce(airplaneDriver_, pm->CurrentDriverAvatars().helicopter);
    if (heliCamera) heliCamera->object().SetActive(true);
    if (HeliControls) HeliControls->SetActive(true);
    // A vehicle without a camera target leaves the camera on the one it had.
    if (heliCamera && vehicle.CameraTarget()) heliCamera->Target.Reset(vehicle.CameraTarget());
    // Comes after CreateDriverOnce, so that the figure prepared there is the one passed on.
    vehicle.Enter(airplaneDriver_.Get());
}

void AirplaneVehicleHandler::OnExitVehicle(IDriveSource& vehicle, ICurrentPlayer* /*pm*/) {
    if (heliCamera) heliCamera->object().SetActive(false);
    if (HeliControls) HeliControls->SetActive(false);
    vehicle.Exit();
}
