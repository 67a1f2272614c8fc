/*
 * Switches the helicopter camera and touch panel on before handing the vehicle over with Enter,
 * and off before taking it back with Exit. The pilot figure comes from heliDriver_ and may be
 * missing, which Enter accepts.
 */
#include "vehicles/switching/helicopter_vehicle_handler.h"

#include "common/ports/current_player.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "vehicles/helicopter/helicopter_camera_controller.h"
#include "vehicles/switching/i_drive_source.h"

namespace {
eng::ComponentRegistration<HelicopterVehicleHandler> registration("HelicopterVehicleHandler");
}

void HelicopterVehicleHandler::Describe(eng::Fields& f) {
    VehicleHandlerBase::Describe(f);
    f("heliCamera", heliCamera);
    f("HeliControls", HeliControls);
    f("MachineGunBtn", MachineGunBtn);
    f("MissileGunBtn", MissileGunBtn);
}

void HelicopterVehicleHandler::OnCreate() {
    instance_.Reset(this);
}

void HelicopterVehicleHandler::OnDestroy() {
    // If another handler has taken the slot since, it stays registered.
    if (instance_.Get() == this) instance_.Reset();
}

void HelicopterVehicleHandler::OnEnterVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) {
    if (pm) CreateDriverOnce(heliDriver_, pm->CurrentDriverAvatars().helicopter);
    if (heliCamera) heliCamera->object().SetActive(true);
    if (HeliControls) HeliControls->SetActive(true);
    // A vehicle without a camera target leaves the camera's Target as it was.
    if (heliCamera && vehicle.CameraTarget()) heliCamera->Target.Reset(vehicle.CameraTarget());
    vehicle.Enter(heliDriver_.Get());
}

void HelicopterVehicleHandler::OnExitVehicle(IDriveSource& vehicle, ICurrentPlayer* /*pm*/) {
    if (heliCamera) heliCamera->object().SetActive(false);
    if (HeliControls) HeliControls->SetActive(false);
    vehicle.Exit();
}
