/*
 * Disables the waypoints in an area and records their indices, so that EnableAllWaypoints can
 * later undo exactly that set.
 */
#include "city/pedestrians/waypoint_activator.h"

#include "city/grid_data.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"

namespace Trov::PedestrianSystem::Internal {

WaypointActivator::WaypointActivator(const Area& area, PedestrianWaypointsDataHandler& data,
                                     UrbanSystem::Internal::GridData& grid)
    : _gridData(&grid), _pedestrianWaypointsDataHandler(&data) {
    // A radius of zero or less means no initial area, and nothing is disabled.
    if (area.Radius > 0) DisableAreaWaypoints(area);
}

void WaypointActivator::DisableAreaWaypoints(const Area& area) {
    for (int w : _gridData->GetPedestrianWaypointsInArea(area.Center, area.Radius)) {
        if (w < 0 || w >= _pedestrianWaypointsDataHandler->count()) continue;
        // Compares squares to avoid a root, and the border is outside: with SqrRadius 100, an
        // offset of (6, 0, 8) gives 100 and stays enabled.
        if (eng::SqrLength(_pedestrianWaypointsDataHandler->GetPosition(w) - area.Center) < area.SqrRadius)
            AddDisabledWaypoint(w);
    }
}

void WaypointActivator::AddDisabledWaypoint(int waypoint) {
    _disabledWaypoints.push_back(waypoint);
    _pedestrianWaypointsDataHandler->SetTemperaryDisabledValue(waypoint, true);
}

void WaypointActivator::EnableAllWaypoints() {
    _pedestrianWaypointsDataHandler->SetTemperaryDisabledValue(_disabledWaypoints, false);
    _disabledWaypoints.clear();
}

}  // namespace Trov::PedestrianSystem::Internal
