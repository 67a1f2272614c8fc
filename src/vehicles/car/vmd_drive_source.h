#pragma once
// The drive source of every car and tank: it switches the car's driving parts on when the hero takes the wheel
// and off when he leaves, takes a traffic car out of traffic, plays the driving music while he drives, and parks
// the car for good once he has walked far enough away.

#include <vector>

#include "common/audio/game_music_state.h"
#include "common/ports/vehicle_ports.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/i_drive_source.h"

namespace eng {
class RaycastWheel;
}

class VmdCarController;
class VmdCameraConfig;
class VmdWheel;

class VmdDriveSource : public eng::Component, public IDriveSource {
public:
    eng::Ref<eng::RigidBody> _rb;
    eng::Ref<eng::Transform> driverSeat;
    eng::Ref<eng::Transform> exitPos;
    eng::Ref<eng::Transform> cameraTarget;
    bool isTrafficCar = false;
    eng::Ref<VmdCarController> vmdCar;
    eng::Ref<VmdCameraConfig> cameraConfig;
    eng::Ref<ITrafficCarComponent> trafficComponent;  ///< The traffic system's own component on this car.
    eng::Ref<eng::Object> CarStandCollider;           ///< Holds the parked car up; hidden while driven.
    std::vector<eng::Ref<eng::RaycastWheel>> _wheelColliders;
    std::vector<eng::Ref<VmdWheel>> vmdWheelColliders;
    float _exitDisableDistance = 80;  ///< m from the hero at which a left car is switched off.
    float _checkInterval = 0.5f;      ///< s between looks at that distance.
    eng::Event<> OnEnter_;
    eng::Event<> OnExit_;
    eng::Event<> OnVehicleDestroy_;

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    PlayerVehicleType VehicleType() const override { return PlayerVehicleType::Car; }
    eng::Object* Owner() override { return &object(); }
    eng::RigidBody* rb() override { return _rb.Get(); }
    eng::Transform* DriverSeat() override { return driverSeat.Get(); }
    eng::Transform* ExitPos() override { return exitPos.Get(); }
    eng::Transform* CameraTarget() override { return cameraTarget.Get(); }
    bool IsOccupied() const override { return currentDriver_.Get() != nullptr; }
    bool IsDrivenByPlayer() const override { return isDrivenByPlayer_; }

    void Enter(eng::Object* driver) override;
    void Exit() override;
    void EnableControl() override;
    void DisableControl() override;
    void OnVehicleDestroyFunc() override;
    eng::Event<>& OnVehicleDestroy() override { return OnVehicleDestroy_; }
    eng::Event<>& OnEnter() override { return OnEnter_; }
    eng::Event<>& OnExit() override { return OnExit_; }

    eng::Object* currentDriver() const { return currentDriver_.Get(); }
    OpenWorldZorv::GameMusicState currentMusicState() const { return currentMusicState_; }
    bool isWatchingDistance() const { return exitCheck_.Running(); }

private:
    eng::Routine CheckPlayerDistance(eng::Ref<eng::Transform> watched);
    void LeaveTraffic();
    void SwitchTrafficComponent(bool enabled);
    void StopWatch();

    eng::Ref<eng::Object> currentDriver_;
    bool isDrivenByPlayer_ = false;
    eng::RoutineHandle exitCheck_;
    OpenWorldZorv::GameMusicState currentMusicState_ = OpenWorldZorv::GameMusicState::FreeRoam;
};
