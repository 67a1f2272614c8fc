#pragma once
// Closes the lanes inside an area: their waypoints are marked disabled and no car chooses them until they are
// opened again.

#include <vector>

#include "city/destroyable_manager.h"
#include "city/traffic/area.h"

namespace Trov::TrafficSystem::Internal {

class TrafficWaypointsData;
class WaypointSelector;

class DisabledWaypointsManager : public UrbanSystem::Internal::IDestroyable {
public:
    DisabledWaypointsManager(TrafficWaypointsData& waypoints, WaypointSelector& selector, const Area& area);
    ~DisabledWaypointsManager() override;

    const std::vector<int>& DisabledWaypoints() const { return _disabledWaypoints; }
    void AddDisabledWaypoint(int index);
    void DisableAreaWaypoints(const Area& area);
    void EnableAllWaypoints();
    void OnDestroy() override;

private:
    TrafficWaypointsData* _trafficWaypointsData;
    WaypointSelector* _waypointSelector;
    std::vector<int> _disabledWaypoints;
    bool _registered = false;
};

}  // namespace Trov::TrafficSystem::Internal
