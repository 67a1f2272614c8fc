#pragma once
// The lit junctions: each runs its lights on game time, north-south green first, as the drawn signals do; a red or
// amber light holds its stop lines, and the zebras over the arms that have red open for the walkers. The walkers'
// kerbs learn their state whenever it changes, and again once the pedestrian system has come up.

#include <memory>
#include <vector>

#include "city/intersection.h"
#include "city/traffic/traffic_options.h"

namespace Trov::TrafficSystem::Internal {

class TrafficWaypointsData;
struct TrafficJunction;

class TrafficLightIntersection : public UrbanSystem::Internal::IIntersection {
public:
    TrafficLightIntersection(TrafficWaypointsData& waypoints, int junction, const TrafficOptions& options);

    /// Sets the lights for `seconds` of game time; true when they changed.
    bool Update(float seconds);
    /// Tells the walkers' kerbs the state of their crossings.
    void SendCrossingStates() const;
    void AttachToPedestrians();
    bool northSouthGreen() const { return _northSouthGo; }
    bool eastWestGreen() const { return _eastWestGo; }

    bool IsPathFree(int waypointIndex) override;
    void VehicleLeft(int vehicleIndex) override { (void)vehicleIndex; }
    void VehicleEnter(int vehicleIndex) override { (void)vehicleIndex; }
    void PedestrianPassed(int pedestrianIndex) override { (void)pedestrianIndex; }

private:
    void Hold(const std::vector<int>& stops, bool hold);
    const TrafficJunction& Junction() const;

    TrafficWaypointsData* _waypoints;
    int _junction;
    float _green;                                             ///< s of green for each pair of arms.
    float _amber;                                             ///< s
    bool _northSouthGo = false, _eastWestGo = false;          ///< Green for the cars.
    bool _northSouthMoving = false, _eastWestMoving = false;  ///< Green or amber.
    bool _started = false;
};

class TrafficIntersections {
public:
    TrafficIntersections(TrafficWaypointsData& waypoints, const TrafficOptions& options);
    ~TrafficIntersections();

    void Update(float seconds);
    const std::vector<std::unique_ptr<TrafficLightIntersection>>& lights() const { return _lights; }

private:
    std::vector<std::unique_ptr<TrafficLightIntersection>> _lights;
    bool _pedestriansAttached = false;
};

}  // namespace Trov::TrafficSystem::Internal
