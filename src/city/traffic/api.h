#pragma once
// The traffic system's front door. Every call goes to the scene's traffic manager; before it has been initialised
// the calls do nothing and the queries answer neutrally.

#include <vector>

#include "city/traffic/vehicle_behaviour.h"

namespace eng {
class Object;
class Transform;
}  // namespace eng

namespace Trov::TrafficSystem {

class VehiclePool;
struct TrafficOptions;

class API {
public:
    static void Initialize(eng::Transform* player, int nrOfVehicles, const VehiclePool* vehiclePool,
                           const TrafficOptions& options);
    static bool IsInitialized();
    static void SetPlayer(eng::Transform* player);

    template <class T>
    static void StartVehicleBehaviour(int vehicleIndex, const std::vector<BehaviourParameter>& parameters = {}) {
        StartVehicleBehaviour(T::kName, vehicleIndex, parameters);
    }
    template <class T>
    static void StopVehicleBehaviour(int vehicleIndex) {
        StopVehicleBehaviour(T::kName, vehicleIndex);
    }
    template <class T>
    static T* GetVehicleBehaviourOfType(int vehicleIndex) {
        return static_cast<T*>(GetVehicleBehaviour(T::kName, vehicleIndex));
    }
    static void StartVehicleBehaviour(const char* name, int vehicleIndex,
                                      const std::vector<BehaviourParameter>& parameters);
    static void StopVehicleBehaviour(const char* name, int vehicleIndex);
    static VehicleBehaviour* GetVehicleBehaviour(const char* name, int vehicleIndex);

    /// Puts the car's path onto that waypoint (of the lane beside), dropping what it knew ahead.
    static void AddWaypointAndClear(int waypointIndex, int vehicleIndex);
    /// Whether the car may move onto that waypoint: no player holds it, and no car on the waypoints leading to it
    /// gets there first (unless `ignoreTime`, when any car on them counts as in the way only if it is level with us).
    static bool AllPreviousWaypointsAreFree(int waypointIndex, int vehicleIndex, bool ignoreTime);
    /// Degrees of the car's front wheels, right positive.
    static float GetSteeringAngle(int vehicleIndex);
    /// -1 when that object is no traffic car, or when there is no vehicle table.
    static int GetVehicleIndex(const eng::Object* vehicle);
};

}  // namespace Trov::TrafficSystem
