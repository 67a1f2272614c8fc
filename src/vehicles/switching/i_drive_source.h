#pragma once
// What every drivable vehicle offers the vehicle switch: where the hero sits and gets out, what the camera follows,
// and the calls that hand the vehicle to the player and take it back.

#include "engine/scene/event.h"
#include "vehicles/switching/player_vehicle_type.h"

namespace eng {
class Object;
class RigidBody;
class Transform;
}  // namespace eng

class IDriveSource {
public:
    virtual ~IDriveSource() = default;

    /// Which handler serves this vehicle.
    virtual PlayerVehicleType VehicleType() const = 0;
    /// The vehicle's own object; it is the current player while driven.
    virtual eng::Object* Owner() = 0;
    virtual eng::RigidBody* rb() = 0;
    /// Parent of the hidden hero and of the driver avatar.
    virtual eng::Transform* DriverSeat() = 0;
    /// Where the hero stands after leaving.
    virtual eng::Transform* ExitPos() = 0;
    /// What the vehicle camera follows; may be none.
    virtual eng::Transform* CameraTarget() = 0;
    /// A driver avatar is seated.
    virtual bool IsOccupied() const = 0;
    /// True from Enter to Exit.
    virtual bool IsDrivenByPlayer() const = 0;

    /// Seats the avatar (may be none), gives the player control and raises OnEnter.
    virtual void Enter(eng::Object* driver) = 0;
    /// Takes the avatar out, parks the vehicle and raises OnExit.
    virtual void Exit() = 0;
    virtual void EnableControl() = 0;
    virtual void DisableControl() = 0;
    /// Raises OnVehicleDestroy; for scene events.
    virtual void OnVehicleDestroyFunc() = 0;

    virtual eng::Event<>& OnVehicleDestroy() = 0;
    virtual eng::Event<>& OnEnter() = 0;
    virtual eng::Event<>& OnExit() = 0;
};
