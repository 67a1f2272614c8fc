/*
 * Switches the car camera and controls on when the player gets in and off when he gets out.
 * Getting in prepares the driver figure, starts the camera from the player camera's last pose,
 * seats the figure and only then gives the camera its target.
 */
#include "vehicles/switching/car_vehicle_handler.h"

#include "common/ports/current_player.h"
#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "vehicles/car/vmd_camera.h"
#include "vehicles/car/vmd_car_controller.h"
#include "vehicles/switching/i_drive_source.h"
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"

namespace {
eng::ComponentRegistration<CarVehicleHandler> registration("CarVehicleHandler");
}

void CarVehicleHandler::Describe(eng::Fields& f) {
    VehicleHandlerBase::Describe(f);
    f("vmdCamera", vmdCamera);
    f("vmdControls", vmdControls);
    f("TankFireBtn", TankFireBtn);
}

void CarVehicleHandler::OnCreate() {
    instance_.Reset(this);
}

void CarVehicleHandler::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void CarVehicleHandler::OnEnterVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) {
    if (pm) CreateDriverOnce(carDriver_, pm->CurrentDriverAvatars().car);
    if (VmdCamera* camera = vmdCamera.Get()) {
        // The pose is set before the camera is switched on, so it doesn't begin from where it was
        // last left.
        if (auto* vehicleSwitch = PlayerVehicleSwitchManagerZorv::instance())
            camera->Place(vehicleSwitch->_lastPlayerCamPos(), vehicleSwitch->_lastPlayerCamRot());
        camera->object().SetActive(true);
    }
    if (vmdControls) vmdControls->SetActive(true);
    if (TankFireBtn) TankFireBtn->SetActive(false);
    vehicle.Enter(carDriver_.Get());
    eng::Object* owner = vehicle.Owner();
    VmdCarController* car = owner ? owner->Get<VmdCarController>() : nullptr;
    // The camera follows the controller's object; CameraTarget only decides whether it does. A
    // vehicle whose owner has no VmdCarController leaves the camera's target unchanged.
    if (vehicle.CameraTarget() && car && vmdCamera) vmdCamera->SetTarget(&car->object());
}

void CarVehicleHandler::OnExitVehicle(IDriveSource& vehicle, ICurrentPlayer* /*pm*/) {
    if (vmdCamera) vmdCamera->object().SetActive(false);
    if (vmdControls) vmdControls->SetActive(false);
    vehicle.Exit();
}
