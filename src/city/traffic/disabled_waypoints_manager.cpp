/*
 * Marks waypoints as temporarily disabled and remembers their indices, so that EnableAllWaypoints
 * can clear exactly those marks again. The selector turns an area into indices, and
 * AddDisabledWaypoint sets the marks one by one.
 */
#include "city/traffic/disabled_waypoints_manager.h"

#include "city/traffic/traffic_waypoints_data.h"
#include "city/traffic/waypoint_selector.h"

namespace Trov::TrafficSystem::Internal {

DisabledWaypointsManager::DisabledWaypointsManager(TrafficWaypointsData& waypoints, WaypointSelector& selector,
                                                   const Area& area)
    : _trafficWaypointsData(&waypoints), _waypointSelector(&selector) {
    UrbanSystem::Internal::DestroyableManager::Instance().Register(this);
    _registered = true;
    // A radius of zero or less means that no area is closed at the start.
    if (area.radius > 0) DisableAreaWaypoints(area);
}

DisabledWaypointsManager::~DisabledWaypointsManager() {
    if (_registered) UrbanSystem::Internal::DestroyableManager::Instance().Unregister(this);
}

void DisabledWaypointsManager::OnDestroy() {
    _registered = false;
    _trafficWaypointsData = nullptr;
}

void DisabledWaypointsManager::DisableAreaWaypoints(const Area& area) {
    for (int w : _waypointSelector->GetAreaWaypoints(area))
        AddDisabledWaypoint(w);
}

void DisabledWaypointsManager::AddDisabledWaypoint(int index) {
    if (!_trafficWaypointsData) return;
    // Duplicates are kept; they do no harm, since the mark is a plain flag and clearing it twice
    // changes nothing.
    _disabledWaypoints.push_back(index);
    if (TrafficWaypoint* w = _trafficWaypointsData->Get(index)) w->_temporaryDisabled = true;
}

void DisabledWaypointsManager::EnableAllWaypoints() {
    // After OnDestroy the waypoints are out of reach, so only the list is emptied.
    if (_trafficWaypointsData)
        for (int index : _disabledWaypoints)
            if (TrafficWaypoint* w = _trafficWaypointsData->Get(index)) w->_temporaryDisabled = false;
    _disabledWaypoints.clear();
}

}  // namespace Trov::TrafficSystem::Internal
