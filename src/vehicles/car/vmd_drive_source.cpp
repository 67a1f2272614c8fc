#include "vehicles/car/vmd_drive_source.h"

#include "common/audio/game_bg_music_manager_zorv.h"
#include "common/game_debug_zorv.h"
#include "common/ports/current_player.h"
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

using OpenWorldZorv::GameBGMusicManagerZorv;
using OpenWorldZorv::GameMusicState;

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
    if (VmdCarController* car = vmdCar.Get()) car->Initialize();
    currentDriver_.Reset(driver);
    if (driver) {
        driver->SetParent(driverSeat ? &driverSeat->object() : &object(), false);
        driver->transform().SetLocalPosition(eng::Vec3(0));
        driver->transform().SetLocalRotation(eng::Quat(1, 0, 0, 0));
        driver->SetActive(true);
    }
    isDrivenByPlayer_ = true;
    EnableControl();
    if (GameBGMusicManagerZorv* music = GameBGMusicManagerZorv::Instance()) {
        currentMusicState_ = music->currentState;
        music->SetState(GameMusicState::VehicleDriving);
    }
    StopWatch();
    OnEnter_.Raise();
    if (VmdCarController* car = vmdCar.Get())
        if (eng::RigidBody* body = car->body()) body->isKinematic = false;
}

void VmdDriveSource::EnableControl() {
    if (isTrafficCar) LeaveTraffic();
    for (auto& w : vmdWheelColliders)
        if (w) {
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
    if (auto* component = dynamic_cast<eng::Component*>(trafficComponent.Get())) component->SetEnabled(enabled);
}

void VmdDriveSource::LeaveTraffic() {
    SwitchTrafficComponent(false);
    ITrafficVehicles* traffic = Port<ITrafficVehicles>::Get();
    if (!traffic) return;
    traffic->ExcludeVehicleFromSystem(traffic->GetVehicleIndex(&object()));
}

void VmdDriveSource::Exit() {
    if (eng::Object* driver = currentDriver_.Get()) {
        driver->SetParent(nullptr, true);
        driver->SetActive(false);
    }
    currentDriver_.Reset();
    StopWatch();
    ICurrentPlayer* players = Port<ICurrentPlayer>::Get();
    if (eng::Object* hero = players ? players->CurrentSuperHero() : nullptr)
        exitCheck_ = StartRoutine(CheckPlayerDistance(eng::Ref<eng::Transform>(&hero->transform())));
    isDrivenByPlayer_ = false;
    DisableControl();
    if (GameBGMusicManagerZorv* music = GameBGMusicManagerZorv::Instance()) music->SetState(currentMusicState_);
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
    if (CarStandCollider) CarStandCollider->SetActive(true);
    if (car) car->canControl = false;
    if (isTrafficCar) SwitchTrafficComponent(true);
}

void VmdDriveSource::OnVehicleDestroyFunc() {
    OnVehicleDestroy_.Raise();
}

void VmdDriveSource::StopWatch() {
    if (exitCheck_.Running()) StopRoutine(exitCheck_);
    exitCheck_ = {};
}

eng::Routine VmdDriveSource::CheckPlayerDistance(eng::Ref<eng::Transform> watched) {
    const float limit = _exitDisableDistance * _exitDisableDistance;
    for (;;) {
        co_await eng::Seconds(_checkInterval);
        eng::Transform* t = watched.Get();
        if (!t) co_return;
        if (eng::SqrLength(t->position() - transform().position()) >= limit) {
            GameDebugZorv::Log("Player far enough — disabling car");
            exitCheck_ = {};
            object().SetActive(false);
            co_return;
        }
    }
}
