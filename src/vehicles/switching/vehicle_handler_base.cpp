/*
 * Wraps each vehicle kind's entry and exit steps in the shared switching of the hero's camera and
 * controls, which are looked up through the switch manager at each call. The kind's own steps run
 * last, through OnEnterVehicle and OnExitVehicle, and they run even when the manager or either
 * object is missing.
 */
#include "vehicles/switching/vehicle_handler_base.h"

#include "engine/data/fields.h"
#include "engine/data/instantiate.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "vehicles/switching/player_vehicle_switch_manager_zorv.h"

void VehicleHandlerBase::Describe(eng::Fields& f) {
    f("CameraObj", CameraObj);
}

eng::Object* VehicleHandlerBase::SuperHeroCamera() const {
    auto* vehicleSwitch = PlayerVehicleSwitchManagerZorv::instance();
    return vehicleSwitch ? vehicleSwitch->SuperHeroCamera() : nullptr;
}

eng::Object* VehicleHandlerBase::SuperHeroControls() const {
    auto* vehicleSwitch = PlayerVehicleSwitchManagerZorv::instance();
    return vehicleSwitch ? vehicleSwitch->SuperHeroControls.Get() : nullptr;
}

void VehicleHandlerBase::OnEnter(IDriveSource& vehicle, ICurrentPlayer* pm) {
    if (eng::Object* camera = SuperHeroCamera()) camera->SetActive(false);
    if (eng::Object* controls = SuperHeroControls()) controls->SetActive(false);
    OnEnterVehicle(vehicle, pm);
}

void VehicleHandlerBase::OnExit(IDriveSource& vehicle, ICurrentPlayer* pm) {
    if (eng::Object* camera = SuperHeroCamera()) camera->SetActive(true);
    if (eng::Object* controls = SuperHeroControls()) controls->SetActive(true);
    OnExitVehicle(vehicle, pm);
}

void VehicleHandlerBase::CreateDriverOnce(eng::Ref<eng::Object>& driver, eng::Object* avatarTemplate) {
    // A driver already made is kept even if a different template is passed later. Without a
    // template nothing is made, so a later call can still make it.
    if (driver || !avatarTemplate) return;
    eng::Object& copy = eng::Instantiate(*avatarTemplate);
    copy.SetActive(false);
    driver.Reset(&copy);
}
