/*
 * Collects the waypoints of the grid cells around an area's centre, then keeps those strictly
 * inside its circle.
 */
#include "city/traffic/waypoint_selector.h"

#include <cmath>

#include "city/grid_data.h"
#include "city/traffic/traffic_waypoints_data.h"

namespace Trov::TrafficSystem::Internal {

std::vector<int> WaypointSelector::GetAreaWaypoints(const Area& area) const {
    std::vector<int> out;
    if (_grid->rowCount() == 0) return out;
    UrbanSystem::Internal::CellIndex centre = _grid->GetCell(area.center);
    // Rounded up to whole cells: radius 60 with cells of 50 gives ceil(2.4) = 3.
    int depth = int(std::ceil(2 * area.radius / float(_grid->_gridCellSize)));
    std::vector<UrbanSystem::Internal::CellIndex> cells = _grid->GetCellNeighbors(centre.x, centre.y, depth, false);
    // Walked from the last cell to the first, which sets the order of the result.
    for (auto c = cells.rbegin(); c != cells.rend(); ++c)
        for (int w : _grid->GetAllTrafficWaypointsInCell(*c))
            if (const TrafficWaypoint* p = _waypoints->Get(w);
                p && eng::SqrLength(p->_position - area.center) < area.sqrRadius)
                out.push_back(w);
    return out;
}

}  // namespace Trov::TrafficSystem::Internal
