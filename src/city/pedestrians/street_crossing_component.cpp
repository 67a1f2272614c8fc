#include "city/pedestrians/street_crossing_component.h"

#include <algorithm>

#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian_waypoint.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"
#include "engine/data/fields.h"
#include "engine/platform/log.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"

namespace Trov::PedestrianSystem {

using Internal::PedestrianWaypoint;

namespace {
eng::ComponentRegistration<StreetCrossingComponent> registration("StreetCrossingComponent");

/// The index of the waypoint of that name; the invalid index, with an error, when there is none.
int ToListIndex(const std::string& name, const std::vector<PedestrianWaypoint>& all) {
    for (const PedestrianWaypoint& w : all)
        if (w._name == name) return w._listIndex;
    eng::log::Error("{} not found in allWaypoints", name);
    return Internal::PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;
}

const PedestrianWaypoint* Find(const std::string& name, const std::vector<PedestrianWaypoint>& all) {
    for (const PedestrianWaypoint& w : all)
        if (w._name == name) return &w;
    return nullptr;
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void StreetCrossingComponent::Describe(eng::Fields& f) {
    f("crossingName", _crossingName);
    f("stopWaypoints", _stopWaypoints);
    f("directionWaypoints", _directionWaypoints);
}

void StreetCrossingComponent::Initialize(Internal::PedestrianWaypointsDataHandler& dataHandler) {
    _pedestrianWaypointsDataHandler = &dataHandler;
    std::vector<int> valid;
    for (int w : _intersectionWaypoints)
        if (dataHandler.IsWaypointIndexValid(w)) valid.push_back(w);
    dataHandler.SetIntersection(valid, this);
    SetStopWaypointsState(true);
}

void StreetCrossingComponent::SetStopWaypointsState(bool stop) {
    for (int w : _intersectionWaypoints)
        Events::TriggerStopStateChangedEvent(w, stop);
}

bool StreetCrossingComponent::GetStopState() const {
    if (_intersectionWaypoints.empty() || !_pedestrianWaypointsDataHandler) return false;
    int first = _intersectionWaypoints.front();
    return _pedestrianWaypointsDataHandler->IsWaypointIndexValid(first) &&
           _pedestrianWaypointsDataHandler->IsStop(first);
}

void StreetCrossingComponent::ConvertWaypoints(const std::vector<PedestrianWaypoint>& allWaypoints) {
    _intersectionWaypoints.clear();
    for (const std::string& name : _stopWaypoints)
        _intersectionWaypoints.push_back(ToListIndex(name, allWaypoints));
}

bool StreetCrossingComponent::VerifyAssignments(const std::vector<PedestrianWaypoint>& allWaypoints) {
    std::vector<const PedestrianWaypoint*> stops;
    std::vector<std::string> keptStops;
    for (const std::string& name : _stopWaypoints)
        if (const PedestrianWaypoint* w = Find(name, allWaypoints)) {
            stops.push_back(w);
            keptStops.push_back(name);
        }
    std::vector<std::string> keptDirections;
    std::vector<const PedestrianWaypoint*> directions;
    for (const std::string& name : _directionWaypoints) {
        const PedestrianWaypoint* w = Find(name, allWaypoints);
        if (!w) continue;
        bool linked = std::any_of(stops.begin(), stops.end(), [w](const PedestrianWaypoint* s) {
            return Contains(w->_neighbors, s->_listIndex) || Contains(w->_prev, s->_listIndex);
        });
        if (!linked) continue;
        keptDirections.push_back(name);
        directions.push_back(w);
    }
    _stopWaypoints = std::move(keptStops);
    _directionWaypoints = std::move(keptDirections);
    bool ok = true;
    for (const PedestrianWaypoint* s : stops) {
        bool linked = std::any_of(directions.begin(), directions.end(), [s](const PedestrianWaypoint* d) {
            return Contains(d->_neighbors, s->_listIndex) || Contains(d->_prev, s->_listIndex);
        });
        if (!linked) {
            eng::log::Error("Pedestrian waypoint {} from intersection {} has no direction assigned", s->_name,
                            object().name());
            ok = false;
        }
    }
    return ok;
}

}  // namespace Trov::PedestrianSystem
