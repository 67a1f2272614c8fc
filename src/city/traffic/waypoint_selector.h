#pragma once
// Finds the lane waypoints that lie inside a circle, through the city's grid.

#include <vector>

#include "city/traffic/area.h"

namespace Trov::UrbanSystem::Internal {
class GridData;
}

namespace Trov::TrafficSystem::Internal {

class TrafficWaypointsData;

class WaypointSelector {
public:
    WaypointSelector(UrbanSystem::Internal::GridData& grid, TrafficWaypointsData& waypoints)
        : _grid(&grid), _waypoints(&waypoints) {}

    std::vector<int> GetAreaWaypoints(const Area& area) const;

private:
    UrbanSystem::Internal::GridData* _grid;
    TrafficWaypointsData* _waypoints;
};

}  // namespace Trov::TrafficSystem::Internal
