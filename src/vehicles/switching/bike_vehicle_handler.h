#pragma once
// The motorbike's side of getting in and out: its follow camera and riding controls replace the hero's, and a
// rider figure takes the handlebars.

#include "engine/scene/ref.h"
#include "vehicles/switching/vehicle_handler_base.h"

class IFollowCamera;

class BikeVehicleHandler : public VehicleHandlerBase {
public:
    eng::Ref<IFollowCamera> bikeCamera;
    eng::Ref<eng::Object> bikeControls;  ///< The bike's touch-control panel.

    void Describe(eng::Fields& f) override;
    PlayerVehicleType HandledType() const override { return PlayerVehicleType::Bike; }

protected:
    void OnEnterVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) override;
    void OnExitVehicle(IDriveSource& vehicle, ICurrentPlayer* pm) override;

private:
    eng::Ref<eng::Object> bikeDriver_;
};
