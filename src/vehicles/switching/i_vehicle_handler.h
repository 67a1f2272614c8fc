#pragma once
// One kind of vehicle's side of getting in and out: its camera, its touch controls and its driver avatar.

#include "vehicles/switching/player_vehicle_type.h"

namespace eng {
class Camera;
}

class ICurrentPlayer;
class IDriveSource;

class IVehicleHandler {
public:
    virtual ~IVehicleHandler() = default;

    virtual PlayerVehicleType HandledType() const = 0;
    /// The camera of this vehicle kind.
    virtual eng::Camera* _camera() = 0;
    virtual void OnEnter(IDriveSource& vehicle, ICurrentPlayer* pm) = 0;
    virtual void OnExit(IDriveSource& vehicle, ICurrentPlayer* pm) = 0;
};
