/*
 * Keeps a list of the waypoints it disabled, which grows with each area or single waypoint until
 * all are enabled together.
 */
#pragma once
// Switches off the walkers' waypoints inside a sphere, and back on.

#include <vector>

#include "city/pedestrians/area.h"

namespace Trov::UrbanSystem::Internal {
class GridData;
}

namespace Trov::PedestrianSystem::Internal {

class PedestrianWaypointsDataHandler;

class WaypointActivator {
public:
    WaypointActivator(const Area& area, PedestrianWaypointsDataHandler& data, UrbanSystem::Internal::GridData& grid);

    void DisableAreaWaypoints(const Area& area);
    void AddDisabledWaypoint(int waypoint);
    void EnableAllWaypoints();
    const std::vector<int>& GetDisabledWaypoints() const { return _disabledWaypoints; }

private:
    // In order of disabling; an index disabled twice appears twice.
    std::vector<int> _disabledWaypoints;
    // Neither this nor the data handler is owned, so both must outlive the activator.
    UrbanSystem::Internal::GridData* _gridData;
    PedestrianWaypointsDataHandler* _pedestrianWaypointsDataHandler;
};

}  // namespace Trov::PedestrianSystem::Internal
