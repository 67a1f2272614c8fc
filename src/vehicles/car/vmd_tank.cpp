/*
 * Ties the tank's own parts to the events of its drive source. The source raises OnEnter_ after
 * the car's driving parts are on and OnExit_ after they are off, so the tank's parts follow the
 * car's both ways. EnableControl called alone raises no event and leaves them as they were.
 */
#include "vehicles/car/vmd_tank.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "vehicles/car/tank_camera_recoil.h"
#include "vehicles/car/tank_extra_tyre.h"
#include "vehicles/car/tank_turret_controller.h"
#include "vehicles/car/vmd_drive_source.h"
#include "vehicles/switching/car_vehicle_handler.h"

namespace {
eng::ComponentRegistration<VmdTank> registration("VmdTank");
}

void VmdTank::Describe(eng::Fields& f) {
    f("driveSource", driveSource);
    f("turretController", turretController);
    f("tankCameraRecoil", tankCameraRecoil);
    f("tankExtraTyres", tankExtraTyres);
}

void VmdTank::OnCreate() {
    // The source is read once here, so one assigned later would not be heard.
    if (VmdDriveSource* source = driveSource.Get()) {
        source->OnEnter_.Add(this, &VmdTank::OnEnterInTank);
        source->OnExit_.Add(this, &VmdTank::OnExitInTank);
    }
}

void VmdTank::OnDestroy() {
    // Both handlers are taken off again, or a source that outlives the tank would call into a
    // destroyed component.
    if (VmdDriveSource* source = driveSource.Get()) {
        source->OnEnter_.Remove(this, &VmdTank::OnEnterInTank);
        source->OnExit_.Remove(this, &VmdTank::OnExitInTank);
    }
}

void VmdTank::OnStart() {
    // Content cannot start a component switched off: the tank's parts wait, off, for a driver.
    SwitchParts(false);
}

void VmdTank::SwitchParts(bool on) {
    for (auto& tyre : tankExtraTyres)
        if (tyre) tyre->SetEnabled(on);
    if (turretController) turretController->SetEnabled(on);
    if (tankCameraRecoil) tankCameraRecoil->SetEnabled(on);
}

void VmdTank::ShowFireButton(bool shown) {
    CarVehicleHandler* handler = CarVehicleHandler::instance();
    // With no handler or no button the tank still works, just without the button.
    if (handler && handler->TankFireBtn) handler->TankFireBtn->SetActive(shown);
}

void VmdTank::OnEnterInTank() {
    // The turret aims through the car camera, so it must have it before it first turns.
    CarVehicleHandler* handler = CarVehicleHandler::instance();
    if (handler && turretController) turretController->mainCamera = handler->CameraObj;
    SwitchParts(true);
    ShowFireButton(true);
}

void VmdTank::OnExitInTank() {
    SwitchParts(false);
    ShowFireButton(false);
}
