#pragma once
// The aeroplane's side of getting in and out: the aircraft follow camera and the flight controls replace the
// hero's, and the pilot figure (the helicopter's) is made for the seat.

#include "engine/scene/ref.h"
#include "vehicles/switching/vehicle_handler_base.h"

namespace Skarn {
class HelicopterCameraController;
}

class AirplaneVehicleHandler : public VehicleHandlerBase {
public:
    eng::Ref<Skarn::HelicopterCameraController> heliCamera;
    eng::Ref<eng::Object> HeliControls;   ///< The aeroplane's touch-control panel.
    eng::Ref<eng::Object> MachineGunBtn;  ///< Shown by the drive source as its guns allow.
    eng::Ref<eng::Object> MissileGunBtn;

    /// The scene's aeroplane handler, or nullptr.
    static AirplaneVehicleHandler* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    PlayerVehicleType HandledType() const override { return PlayerVehicleType::Airplane; }

protected:
    void OnEnterVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) override;
    void OnExitVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) override;

private:
    static inline eng::Ref<AirplaneVehicleHandler> instance_;
    eng::Ref<eng::Object> airplaneDriver_;
};
