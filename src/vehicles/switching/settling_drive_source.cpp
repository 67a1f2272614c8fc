#include "vehicles/switching/settling_drive_source.h"

#include "engine/data/fields.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "vehicles/switching/vehicle_parts.h"

namespace {
constexpr float kParkedDamping = 1;  // 1/s, linear and angular, while settling and parked.
}

void SettlingDriveSource::Describe(eng::Fields& f) {
    f("_rb", _rb);
    f("driverSeat", driverSeat);
    f("exitPos", exitPos);
    f("cameraTarget", cameraTarget);
    f("_exitDisableDistance", _exitDisableDistance, {.unit = "m", .min = 0});
    f("_checkInterval", _checkInterval, {.unit = "s", .min = 0});
    f("OnEnter", OnEnter_);
    f("OnExit", OnExit_);
    f("OnVehicleDestroy", OnVehicleDestroy_);
    f.Method("OnVehicleDestroyFunc", &SettlingDriveSource::OnVehicleDestroyFunc);
    f.Method("EnableControl", &SettlingDriveSource::EnableControl);
    f.Method("DisableControl", &SettlingDriveSource::DisableControl);
}

void SettlingDriveSource::OnStart() {
    StartSteps();
    // Content cannot start a component switched off: the driving parts wait, off, for a driver.
    ControllersOff();
    if (eng::Object* stand = StandCollider()) stand->SetActive(false);
}

eng::Transform* SettlingDriveSource::CameraTarget() {
    return cameraTarget ? cameraTarget.Get() : &transform();
}

void SettlingDriveSource::Enter(eng::Object* driver) {
    // Taken again before the controllers went off: they must stay on, and the engine must run again.
    if (disableRoutine_.Running()) {
        StopRoutine(disableRoutine_);
        CancelEngineStop();
    }
    disableRoutine_ = {};
    SeatDriver(driver);
    EntryExtra(driver);
    isDrivenByPlayer_ = true;
    EnableControl();
    StartDrivingMusic();
    StopWatch();
    ShowGunButtons();
    OnEnter_.Raise();
    if (_rb) _rb->isKinematic = false;
}

void SettlingDriveSource::EnableControl() {
    ControllersOn();
    if (eng::RigidBody* body = _rb.Get()) {
        body->drag = 0;
        body->angularDrag = 0;
    }
    if (eng::Object* stand = StandCollider()) stand->SetActive(false);
}

void SettlingDriveSource::Exit() {
    UnseatDriver();
    WatchHero();
    ExitExtra();
    isDrivenByPlayer_ = false;
    DisableControl();
    RestoreMusic();
    OnExit_.Raise();
}

void SettlingDriveSource::DisableControl() {
    // An inactive vehicle (a crashed bike, or one destroyed while driven) runs no routine: park it at once, or its
    // controllers would stay on and answer the hero's keys.
    if (!object().activeInHierarchy()) {
        Park();
        ControllersOff();
        return;
    }
    if (disableRoutine_.Running()) StopRoutine(disableRoutine_);
    disableRoutine_ = StartRoutine(DisableControlRoutine(DisableDelay()));
}

void SettlingDriveSource::Park() {
    if (eng::RigidBody* body = _rb.Get()) {
        body->drag = kParkedDamping;
        body->angularDrag = kParkedDamping;
    }
    EngineStop();
    if (eng::Object* stand = StandCollider()) stand->SetActive(true);
}

eng::Routine SettlingDriveSource::DisableControlRoutine(float delay) {
    Park();
    co_await eng::Seconds(delay);
    disableRoutine_ = {};
    ControllersOff();
}

void SettlingDriveSource::ShowGunButtons(IVehicleGuns* guns, eng::Object* machineGunBtn, eng::Object* missileGunBtn) {
    if (machineGunBtn) machineGunBtn->SetActive(guns && guns->HasMachineGun());
    if (missileGunBtn) missileGunBtn->SetActive(guns && guns->HasMissileSystem());
}

void SettlingDriveSource::Switch(eng::Component* component, bool enabled) {
    if (component) component->SetEnabled(enabled);
}
