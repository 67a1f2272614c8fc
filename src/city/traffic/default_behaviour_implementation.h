#pragma once
// The default wiring of the traffic: which traffic event starts or stops which behaviour of the car concerned.
// Lives from the system's start to its tear-down.

#include <vector>

#include "city/destroyable_manager.h"
#include "city/traffic/traffic_system_constants.h"
#include "city/traffic/vehicle_behaviour.h"
#include "engine/scene/ref.h"

namespace eng {
class Collider;
}

namespace Trov::TrafficSystem {

class VehicleComponent;
class MovementInfo;
namespace Internal {
class AllVehiclesData;
}

class DefaultBehaviourImplementation : public IBehaviourImplementation, public UrbanSystem::Internal::IDestroyable {
public:
    ~DefaultBehaviourImplementation() override;

    /// The cars by index and the number of waypoints a car must know ahead before it stops for want of road.
    DefaultBehaviourImplementation* Initialize(Internal::AllVehiclesData& vehicles, int knownWaypoints);
    void OnDestroy() override;

    /// Whether car `vehicleIndex` should queue behind what is ahead of it.
    bool ShouldFollow(int vehicleIndex, const Obstacle& obstacle) const;

private:
    void KnownListUpdated(int vehicleIndex);
    void StopWaypointsUpdated(int vehicleIndex);
    void GiveWayWaypointsUpdated(int vehicleIndex);
    void SlowDownWaypointsUpdated(int vehicleIndex);
    void ObstaclesUpdated(int vehicleIndex);
    void ObstacleRemoved(int vehicleIndex, ObstacleTypes type);
    void VehicleActivated(int vehicleIndex, int waypointIndex);
    void VehicleCrashed(int vehicleIndex, ObstacleTypes type, eng::Collider* other);
    void PlayerSeen(int vehicleIndex, const Obstacle& obstacle);
    void RemoveListeners();

    Internal::AllVehiclesData* _allVehicles = nullptr;
    int _knownWaypoints = 3;
    bool _registered = false;
};

}  // namespace Trov::TrafficSystem
