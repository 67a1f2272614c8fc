#pragma once
// The traffic system's event hub. Each event carries the car's index in the system; listeners filter by it.
// Cleared with the traffic manager.

#include <string>

#include "city/traffic/traffic_system_constants.h"
#include "engine/scene/event.h"

namespace eng {
class Collider;
}

namespace Trov::TrafficSystem {

class VehicleBehaviour;

class Events {
public:
    static inline eng::Event<int> OnObstaclesUpdated;
    static inline eng::Event<int, ObstacleTypes> OnObstacleRemoved;
    static inline eng::Event<int, int> OnVehicleActivated;  ///< Car, the waypoint it starts at.
    static inline eng::Event<int, ObstacleTypes, eng::Collider*> OnVehicleCrashed;
    static inline eng::Event<int, std::string> OnBehaviourStarted;
    static inline eng::Event<int, std::string> OnBehaviourStopped;

    static void TriggerObstaclesUpdatedEvent(int vehicle) { OnObstaclesUpdated.Raise(vehicle); }
    static void TriggerObstacleRemovedEvent(int vehicle, ObstacleTypes type) { OnObstacleRemoved.Raise(vehicle, type); }
    static void TriggerVehicleActivatedEvent(int vehicle, int waypoint) { OnVehicleActivated.Raise(vehicle, waypoint); }
    static void TriggerVehicleCrashEvent(int vehicle, ObstacleTypes type, eng::Collider* other) {
        OnVehicleCrashed.Raise(vehicle, type, other);
    }

    /// Drops every listener, the path events' too (the system's tear-down).
    static void Clear();
};

}  // namespace Trov::TrafficSystem
