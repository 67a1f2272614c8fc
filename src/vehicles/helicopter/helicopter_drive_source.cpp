#include "vehicles/helicopter/helicopter_drive_source.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "vehicles/helicopter/ground_detector.h"
#include "vehicles/helicopter/helicopter_controller.h"
#include "vehicles/switching/helicopter_vehicle_handler.h"
#include "vehicles/switching/vehicle_parts.h"

namespace {
eng::ComponentRegistration<HelicopterDriveSource> registration("HelicopterDriveSource");
}

void HelicopterDriveSource::Describe(eng::Fields& f) {
    SettlingDriveSource::Describe(f);
    f("helicopterController", helicopterController);
    f("gunController", gunController);
    f("groundDetector", groundDetector);
    f("HeliStandCollider", HeliStandCollider);
    f("disableDelay", disableDelay, {.unit = "s", .min = 0});
}

void HelicopterDriveSource::ShowGunButtons() {
    if (HelicopterVehicleHandler* handler = HelicopterVehicleHandler::instance())
        SettlingDriveSource::ShowGunButtons(gunController.Get(), handler->MachineGunBtn.Get(),
                                            handler->MissileGunBtn.Get());
}

void HelicopterDriveSource::ControllersOn() {
    Switch(helicopterController.Get(), true);
    // Enabling starts the engine; taken again before it was switched off, the controller is still enabled.
    if (helicopterController) helicopterController->StartEngine();
    Switch(dynamic_cast<eng::Component*>(gunController.Get()), true);
    Switch(groundDetector.Get(), true);
}

void HelicopterDriveSource::EngineStop() {
    if (helicopterController) helicopterController->StopEngine();
}

void HelicopterDriveSource::ControllersOff() {
    Switch(helicopterController.Get(), false);
    // A switched-off controller fades nothing: an engine started meanwhile (enabling it with the scene, or the
    // start key in the seconds after leaving) would leave the rotors turning and the engine droning for good.
    if (helicopterController && !IsDrivenByPlayer()) helicopterController->Park();
    Switch(dynamic_cast<eng::Component*>(gunController.Get()), false);
    Switch(groundDetector.Get(), false);
}
