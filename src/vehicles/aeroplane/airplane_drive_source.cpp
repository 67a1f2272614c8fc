/*
 * Fills in the aeroplane's part of the shared enter and leave sequence run by its base class. The
 * hooks switch the flight, gun and ground detector components together, and pass entry and exit on
 * to the flight model.
 */
#include "vehicles/aeroplane/airplane_drive_source.h"

#include "engine/data/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "vehicles/helicopter/ground_detector.h"
#include "vehicles/switching/airplane_vehicle_handler.h"
#include "vehicles/switching/vehicle_parts.h"

namespace {
eng::ComponentRegistration<AirplaneDriveSource> registration("AirplaneDriveSource");
}

void AirplaneDriveSource::Describe(eng::Fields& f) {
    SettlingDriveSource::Describe(f);
    f("airplaneController", airplaneController);
    f("gunController", gunController);
    f("groundDetector", groundDetector);
    f("AirplaneStandCollider", AirplaneStandCollider);
    f("disableDelay", disableDelay, {.unit = "s", .min = 0});
}

void AirplaneDriveSource::EntryExtra(eng::Object* /*driver*/) {
    if (driverSeat) driverSeat->object().SetActive(false);
}

void AirplaneDriveSource::ExitExtra() {
    if (driverSeat) driverSeat->object().SetActive(true);
}

void AirplaneDriveSource::ShowGunButtons() {
    // Without a handler there are no buttons to show, so the call is skipped.
    if (AirplaneVehicleHandler* handler = AirplaneVehicleHandler::instance())
        SettlingDriveSource::ShowGunButtons(gunController.Get(), handler->MachineGunBtn.Get(),
                                            handler->MissileGunBtn.Get());
}

void AirplaneDriveSource::ControllersOn() {
    // The interface is not itself a component, so the cast finds the component behind it, or null
    // when the reference is empty.
    Switch(dynamic_cast<eng::Component*>(airplaneController.Get()), true);
    Switch(dynamic_cast<eng::Component*>(gunController.Get()), true);
    Switch(groundDetector.Get(), true);
    // Comes after the switching on, so that GetOn starts its routine on an enabled controller.
    if (airplaneController) airplaneController->GetOn();
}

void AirplaneDriveSource::EngineStop() {
    // Leave finishes in a short routine on the controller, which must stay enabled until then;
    // ControllersOff follows later.
    if (airplaneController) airplaneController->Leave();
}

void AirplaneDriveSource::ControllersOff() {
    Switch(dynamic_cast<eng::Component*>(airplaneController.Get()), false);
    Switch(dynamic_cast<eng::Component*>(gunController.Get()), false);
    Switch(groundDetector.Get(), false);
}
