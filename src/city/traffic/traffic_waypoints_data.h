#pragma once
// The scene's lane network, as the city laid it out; filled before the traffic system starts.

#include <vector>

#include "city/traffic/traffic_waypoint.h"
#include "engine/scene/component.h"

namespace Trov::TrafficSystem::Internal {

/// A junction as the traffic runs it: lights on a cycle, or rules of way alone.
struct TrafficJunction {
    eng::Vec3 center{0};
    bool lit = false;
    float cycleSeconds = 24;                          ///< s; north-south green first, then east-west.
    float amberSeconds = 3;                           ///< s at the end of each half.
    float offsetSeconds = 0;                          ///< s into the cycle at game time 0.
    float radius = 6;                                 ///< m from the centre that count as inside it.
    std::vector<int> northSouthStops, eastWestStops;  ///< Lane waypoints at its stop lines, by the arms they are on.
    std::vector<int> northSouthKerbs, eastWestKerbs;  ///< Walkway kerbs of crossings over those arms.
};

class TrafficWaypointsData : public eng::Component {
public:
    void SetTrafficWaypoints(std::vector<TrafficWaypoint> waypoints) { _allTrafficWaypoints = std::move(waypoints); }
    const std::vector<TrafficWaypoint>& AllTrafficWaypoints() const { return _allTrafficWaypoints; }
    std::vector<TrafficWaypoint>& AllTrafficWaypoints() { return _allTrafficWaypoints; }

    bool IsValid(int index) const { return index >= 0 && index < int(_allTrafficWaypoints.size()); }
    TrafficWaypoint* Get(int index) { return IsValid(index) ? &_allTrafficWaypoints[size_t(index)] : nullptr; }
    const TrafficWaypoint* Get(int index) const {
        return IsValid(index) ? &_allTrafficWaypoints[size_t(index)] : nullptr;
    }
    int count() const { return int(_allTrafficWaypoints.size()); }

    std::vector<TrafficJunction> junctions;

private:
    std::vector<TrafficWaypoint> _allTrafficWaypoints;
};

}  // namespace Trov::TrafficSystem::Internal
