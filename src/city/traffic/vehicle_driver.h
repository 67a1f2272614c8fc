#pragma once
// Drives the traffic cars, once a physics step: follows the path (passing each waypoint as it is reached), steers
// for the next one, keeps to the merged request's speed, brake and gear, feeds back how hard it must brake to stop
// where asked, and sets the car down on the road under its wheels. Cars in traffic are kinematic bodies: they push
// what they meet and are halted by their behaviours, never knocked off their lane.

#include <vector>

#include "engine/math/math.h"

namespace Trov::TrafficSystem::Internal {

class TrafficManager;

class VehicleDriver {
public:
    explicit VehicleDriver(TrafficManager& manager);

    /// Reads the pose the car was just given.
    void Place(int vehicleIndex);
    void Step(int vehicleIndex, float dt);

private:
    struct Pose {
        float yaw = 0;  ///< deg
        float y = 0;
    };
    void FollowPath(int vehicleIndex);
    /// Whether the lane goes on past the last waypoint the car knows; the way on is added to its path.
    bool CanGoOn(int vehicleIndex);
    float Steer(int vehicleIndex, float dt);
    void Speed(int vehicleIndex, float dt);
    void Move(int vehicleIndex, float steerAngle, float dt);

    TrafficManager* _manager;
    uint32_t _groundMask = 1;
    std::vector<Pose> _poses;
};

}  // namespace Trov::TrafficSystem::Internal
