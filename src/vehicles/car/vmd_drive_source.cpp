/*
 * Moves a car between parked and driven. OnStart parks it; Enter binds the controller, seats the
 * driver and calls EnableControl, and Exit parks it again through DisableControl. Both raise their
 * event after the switch, so listeners find the driving parts already on or off. EnableControl and
 * DisableControl are also published by name; called alone, they switch the car without touching
 * the driver, the music or the events.
 */
#include "vehicles/car/vmd_drive_source.h"

#include "common/game_debug_zorv.h"
#include "common/ports/port.h"
#include "common/ports/vehicle_ports.h"
#include "engine/data/fields.h"
#include "engine/physics/raycast_wheel.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "vehicles/car/vmd_camera_config.h"
#include "vehicles/car/vmd_car_controller.h"
#include "vehicles/car/vmd_wheel.h"

namespace {
eng::ComponentRegistration<VmdDriveSource> registration("VmdDriveSource");
}

void VmdDriveSource::Describe(eng::Fields& f) {
    f("_rb", _rb);
    f("driverSeat", driverSeat);
    f("exitPos", exitPos);
    f("cameraTarget", cameraTarget);
    f("isTrafficCar", isTrafficCar);
    f("vmdCar", vmdCar);
    f("cameraConfig", cameraConfig);
    f("trafficComponent", trafficComponent);
    f("CarStandCollider", CarStandCollider);
    f("_wheelColliders", _wheelColliders);
    f("vmdWheelColliders", vmdWheelColliders);
    f("_exitDisableDistance", _exitDisableDistance, {.unit = "m", .min = 0});
    f("_checkInterval", _checkInterval, {.unit = "s", .min = 0});
    f("OnEnter", OnEnter_);
    f("OnExit", OnExit_);
    f("OnVehicleDestroy", OnVehicleDestroy_);
    f.Method("OnVehicleDestroyFunc", &VmdDriveSource::OnVehicleDestroyFunc);
    f.Method("EnableControl", &VmdDriveSource::EnableControl);
    f.Method("DisableControl", &VmdDriveSource::DisableControl);
}

void VmdDriveSource::OnStart() {
    // At the start the stand is hidden only under a traffic car; once that car has been driven,
    // DisableControl brings it out there too.
    if (CarStandCollider && isTrafficCar) CarStandCollider->SetActive(false);
    if (!isTrafficCar)
        for (auto& w : vmdWheelColliders)
            if (w) w->SetEnabled(false);
    for (auto& w : _wheelColliders)
        if (w) w->SetEnabled(false);
    // Parked: the driving parts wait switched off until the hero takes the wheel.
    if (cameraConfig) cameraConfig->SetEnabled(false);
    if (VmdCarController* car = vmdCar.Get()) {
        car->KillEngine();
        car->canControl = false;
        car->SetEnabled(false);
    }
}

void VmdDriveSource::Enter(eng::Object* driver) {
    // Binds the body that body() hands back below. That body is set free last, after the wheels
    // and engine are on and the OnEnter_ listeners have run.
    if (VmdCarController* car = vmdCar.Get()) car->Initialize();
    SeatDriver(driver);
    isDrivenByPlayer_ = true;
    EnableControl();
    StartDrivingMusic();
    StopWatch();
    OnEnter_.Raise();
    if (VmdCarController* car = vmdCar.Get())
        if (eng::RigidBody* body = car->body()) body->isKinematic = false;
}

void VmdDriveSource::EnableControl() {
    // The traffic component goes off before the driving parts come on, so that the two do not
    // drive the car together.
    if (isTrafficCar) LeaveTraffic();
    for (auto& w : vmdWheelColliders)
        if (w) {
            // Binds the wheel before it is switched on; on later entries this returns at once.
            w->Initialize();
            w->SetEnabled(true);
        }
    for (auto& w : _wheelColliders)
        if (w) w->SetEnabled(true);
    if (vmdCar) vmdCar->SetEnabled(true);
    if (cameraConfig) cameraConfig->SetEnabled(true);
    if (CarStandCollider) CarStandCollider->SetActive(false);
    if (VmdCarController* car = vmdCar.Get()) {
        car->canControl = true;
        car->StartEngine();
    }
}

void VmdDriveSource::SwitchTrafficComponent(bool enabled) {
    // The reference holds an interface, so the cast crosses over to the component; an unset
    // reference gives null and nothing is switched.
    if (auto* component = dynamic_cast<eng::Component*>(trafficComponent.Get())) component->SetEnabled(enabled);
}

void VmdDriveSource::LeaveTraffic() {
    SwitchTrafficComponent(false);
    ITrafficVehicles* traffic = Port<ITrafficVehicles>::Get();
    // Without a traffic system, switching the component off is enough. isTrafficCar stays true,
    // which is how DisableControl knows to switch that component on again.
    if (!traffic) return;
    traffic->ExcludeVehicleFromSystem(traffic->GetVehicleIndex(&object()));
}

void VmdDriveSource::Exit() {
    UnseatDriver();
    WatchHero();
    isDrivenByPlayer_ = false;
    DisableControl();
    RestoreMusic();
    OnExit_.Raise();
}

void VmdDriveSource::DisableControl() {
    VmdCarController* car = vmdCar.Get();
    if (car) car->KillEngine();
    if (cameraConfig) cameraConfig->SetEnabled(false);
    if (car) car->SetEnabled(false);
    for (auto& w : vmdWheelColliders)
        if (w) w->SetEnabled(false);
    for (auto& w : _wheelColliders)
        if (w) w->SetEnabled(false);
    // The stand returns once the wheels are off, to carry the car in their place.
    if (CarStandCollider) CarStandCollider->SetActive(true);
    if (car) car->canControl = false;
    if (isTrafficCar) SwitchTrafficComponent(true);
}

void VmdDriveSource::OnLeftBehind() {
    GameDebugZorv::Log("Player far enough — disabling car");
}
