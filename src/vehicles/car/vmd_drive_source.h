#pragma once
// The drive source of every car and tank: it switches the car's driving parts on when the hero takes the wheel
// and off when he leaves, takes a traffic car out of traffic, plays the driving music while he drives, and parks
// the car for good once he has walked far enough away.

#include <vector>

#include "common/ports/vehicle_ports.h"
#include "engine/scene/ref.h"
#include "vehicles/switching/drive_source_base.h"

namespace eng {
class RaycastWheel;
}

class VmdCarController;
class VmdCameraConfig;
class VmdWheel;

class VmdDriveSource : public DriveSourceBase {
public:
    bool isTrafficCar = false;
    eng::Ref<VmdCarController> vmdCar;
    eng::Ref<VmdCameraConfig> cameraConfig;
    eng::Ref<ITrafficCarComponent> trafficComponent;  ///< The traffic system's own component on this car.
    eng::Ref<eng::Object> CarStandCollider;           ///< Holds the parked car up; hidden while driven.
    std::vector<eng::Ref<eng::RaycastWheel>> _wheelColliders;
    std::vector<eng::Ref<VmdWheel>> vmdWheelColliders;

    void Describe(eng::Fields& f) override;
    void OnStart() override;

    PlayerVehicleType VehicleType() const override { return PlayerVehicleType::Car; }
    eng::Transform* CameraTarget() override { return cameraTarget.Get(); }

    void Enter(eng::Object* driver) override;
    void Exit() override;
    void EnableControl() override;
    void DisableControl() override;

protected:
    void OnLeftBehind() override;

private:
    void LeaveTraffic();
    void SwitchTrafficComponent(bool enabled);
};
