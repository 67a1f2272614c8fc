/*
 * Builds, loads and checks the list of network waypoints. The list comes in through Describe or
 * SetPedestrianWaypoints, and IsValid then tells whether there is anything to walk on.
 */
#include "city/pedestrians/pedestrian_waypoints_data.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"

namespace Trov::PedestrianSystem::Internal {

namespace {
eng::ComponentRegistration<PedestrianWaypointsData> registration("PedestrianWaypointsData");
}

PedestrianWaypoint::PedestrianWaypoint(std::string name, int listIndex, std::vector<int> neighbors,
                                       std::vector<int> prevs, const std::vector<PedestrianTypes>& allowed,
                                       bool crossing, std::string eventData, eng::Vec3 position, float laneWidth,
                                       eng::Vec3 leftDirection, bool triggerEvent)
    : _allowedPedestrians(allowed),
      _leftDirection(leftDirection),
      _laneWidth(laneWidth),
      _crossing(crossing),
      _triggerEvent(triggerEvent),
      _eventData(std::move(eventData)) {
    // These belong to the base class, and an initializer list can't name inherited members.
    _name = std::move(name);
    _listIndex = listIndex;
    _neighbors = std::move(neighbors);
    _prev = std::move(prevs);
    _position = position;
}

// _stop and _associatedIntersection are left out: they are play state, written through the data
// handler, and not content.
void PedestrianWaypoint::Describe(eng::Fields& f) {
    f("name", _name);
    f("listIndex", _listIndex, {.min = 0});
    f("neighbors", _neighbors);
    f("prev", _prev);
    f("position", _position, {.unit = "m"});
    f("allowedPedestrians", _allowedPedestrians);
    f("leftDirection", _leftDirection);
    f("laneWidth", _laneWidth, {.unit = "m", .min = 0});
    f("crossing", _crossing);
    f("triggerEvent", _triggerEvent);
    f("eventData", _eventData);
}

void PedestrianWaypointsData::Describe(eng::Fields& f) {
    size_t before = _allPedestrianWaypoints.size();
    f("allPedestrianWaypoints", _allPedestrianWaypoints);
    if (f.IsReading() && _allPedestrianWaypoints.size() != before) _set = true;
}

// Replaces the contents of the same vector, so a handler's pointer to the vector stays good, but
// pointers to single waypoints don't.
void PedestrianWaypointsData::SetPedestrianWaypoints(std::vector<PedestrianWaypoint> waypoints) {
    _allPedestrianWaypoints = std::move(waypoints);
    _set = true;
}

// Tells a list that was not set from one that is empty, and clears error on success so no old
// message remains.
bool PedestrianWaypointsData::IsValid(std::string& error) const {
    if (!_set) {
        error = "Waypoints data is null";
        return false;
    }
    if (_allPedestrianWaypoints.empty()) {
        error = "No waypoints found";
        return false;
    }
    error.clear();
    return true;
}

}  // namespace Trov::PedestrianSystem::Internal
