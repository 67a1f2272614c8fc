#pragma once
// The helicopter's side of getting in and out: its follow camera and flight controls replace the hero's, and a
// seated pilot figure takes the controls.

#include "engine/scene/ref.h"
#include "vehicles/switching/vehicle_handler_base.h"

namespace Skarn {
class HelicopterCameraController;
}

class HelicopterVehicleHandler : public VehicleHandlerBase {
public:
    eng::Ref<Skarn::HelicopterCameraController> heliCamera;
    eng::Ref<eng::Object> HeliControls;   ///< The helicopter's touch-control panel.
    eng::Ref<eng::Object> MachineGunBtn;  ///< Shown by the drive source as its guns allow.
    eng::Ref<eng::Object> MissileGunBtn;

    /// The scene's helicopter handler, or nullptr.
    static HelicopterVehicleHandler* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    PlayerVehicleType HandledType() const override { return PlayerVehicleType::Helicopter; }

protected:
    void OnEnterVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) override;
    void OnExitVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) override;

private:
    static inline eng::Ref<HelicopterVehicleHandler> instance_;
    eng::Ref<eng::Object> heliDriver_;
};
