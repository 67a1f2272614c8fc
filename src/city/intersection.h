#pragma once
// What the walkers' waypoints know of the junctions and crossings they belong to, and how the traffic system
// attaches its junctions to them.

#include <vector>

namespace Trov::UrbanSystem::Internal {

class IIntersection {
public:
    virtual ~IIntersection() = default;
    virtual bool IsPathFree(int waypointIndex) = 0;
    virtual void VehicleLeft(int vehicleIndex) = 0;
    virtual void VehicleEnter(int vehicleIndex) = 0;
    virtual void PedestrianPassed(int pedestrianIndex) = 0;
};

class IPedestrianWaypointsDataHandler {
public:
    virtual ~IPedestrianWaypointsDataHandler() = default;
    virtual void SetIntersection(const std::vector<int>& waypoints, IIntersection* intersection) = 0;
};

}  // namespace Trov::UrbanSystem::Internal
