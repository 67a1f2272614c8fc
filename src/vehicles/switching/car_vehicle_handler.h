#pragma once
// Cars' and tanks' side of getting in and out: the car camera glides from where the hero camera was to behind the
// car, the car's touch controls replace the hero's, and a seated driver figure takes the wheel.

#include "engine/scene/ref.h"
#include "vehicles/switching/vehicle_handler_base.h"

class VmdCamera;

class CarVehicleHandler : public VehicleHandlerBase {
public:
    eng::Ref<VmdCamera> vmdCamera;
    eng::Ref<eng::Object> vmdControls;  ///< The car's touch-control panel.
    eng::Ref<eng::Object> TankFireBtn;

    /// The scene's car handler, or nullptr.
    static CarVehicleHandler* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;
    PlayerVehicleType HandledType() const override { return PlayerVehicleType::Car; }

protected:
    void OnEnterVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) override;
    void OnExitVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) override;

private:
    static inline eng::Ref<CarVehicleHandler> instance_;
    eng::Ref<eng::Object> carDriver_;
};
