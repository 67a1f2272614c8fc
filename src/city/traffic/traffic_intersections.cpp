/*
 * Runs each lit junction as a fixed cycle computed from the time passed in, with no timer of its
 * own. A change of phase sets the stop flags on the junction's car waypoints and sends the
 * matching state to the pedestrian kerbs. Walkers can also ask a light directly whether a kerb is
 * free, once it has been attached to their waypoint handler. The collection owns the lights,
 * updates them and attaches them once the pedestrian system is up.
 */
#include "city/traffic/traffic_intersections.h"

#include "city/pedestrians/api.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian_manager.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"
#include "city/traffic/traffic_waypoints_data.h"

namespace Trov::TrafficSystem::Internal {

TrafficLightIntersection::TrafficLightIntersection(TrafficWaypointsData& waypoints, int junction,
                                                   const TrafficOptions& options)
    : _waypoints(&waypoints), _junction(junction) {
    const TrafficJunction& j = Junction();
    _amber = options.yellowLightTime >= 0 ? options.yellowLightTime : j.amberSeconds;
    // Each direction gets half the cycle, less its amber: a cycle of 60 s with 3 s of amber leaves
    // 27 s of green. A green time from the options replaces this, and the cycle's length then
    // follows from it.
    _green = options.greenLightTime >= 0 ? options.greenLightTime : j.cycleSeconds * 0.5f - j.amberSeconds;
}

const TrafficJunction& TrafficLightIntersection::Junction() const {
    return _waypoints->junctions[size_t(_junction)];
}

// Returns true only when a phase changed. With 27 s green and 3 s amber, north-south has green
// from 0 to 27 and amber to 30, then east-west has green from 30 to 57 and amber to 60. The
// junction's offset shifts this, so neighbours need not switch together.
bool TrafficLightIntersection::Update(float seconds) {
    const TrafficJunction& j = Junction();
    float half = _green + _amber;
    float t = eng::Repeat(seconds + j.offsetSeconds, 2 * half);
    bool northSouth = t < _green;
    bool eastWest = t >= half && t < half + _green;
    // Amber still belongs to the cars: the zebras over those arms open at red.
    bool northSouthMoving = t < half, eastWestMoving = t >= half;
    // The first call always goes on, so the stops and kerbs get a state even if it equals the
    // initial flags.
    if (_started && northSouth == _northSouthGo && eastWest == _eastWestGo && northSouthMoving == _northSouthMoving &&
        eastWestMoving == _eastWestMoving)
        return false;
    _started = true;
    _northSouthGo = northSouth;
    _eastWestGo = eastWest;
    _northSouthMoving = northSouthMoving;
    _eastWestMoving = eastWestMoving;
    // Cars are held from amber on, while the kerbs wait for the moving flags to drop at red.
    Hold(j.northSouthStops, !northSouth);
    Hold(j.eastWestStops, !eastWest);
    SendCrossingStates();
    return true;
}

void TrafficLightIntersection::Hold(const std::vector<int>& stops, bool hold) {
    for (int w : stops)
        if (TrafficWaypoint* p = _waypoints->Get(w)) p->_stop = hold;
}

// Until the first Update has set a phase, every kerb is told to stop.
void TrafficLightIntersection::SendCrossingStates() const {
    const TrafficJunction& j = Junction();
    // Walkers cross an arm while its cars are held.
    for (int kerb : j.northSouthKerbs)
        PedestrianSystem::Events::TriggerStopStateChangedEvent(kerb, _northSouthMoving || !_started);
    for (int kerb : j.eastWestKerbs)
        PedestrianSystem::Events::TriggerStopStateChangedEvent(kerb, _eastWestMoving || !_started);
}

void TrafficLightIntersection::AttachToPedestrians() {
    auto* manager = PedestrianSystem::Internal::PedestrianManager::Existing();
    auto* handler = manager ? manager->GetWaypointsDataHandler() : nullptr;
    if (!handler) return;
    const TrafficJunction& j = Junction();
    handler->SetIntersection(j.northSouthKerbs, this);
    handler->SetIntersection(j.eastWestKerbs, this);
}

// Answers from the same moving flags that the events carry, so asking and listening agree after an
// update. A kerb that belongs to neither direction is never free.
bool TrafficLightIntersection::IsPathFree(int waypointIndex) {
    const TrafficJunction& j = Junction();
    for (int kerb : j.northSouthKerbs)
        if (kerb == waypointIndex) return !_northSouthMoving;
    for (int kerb : j.eastWestKerbs)
        if (kerb == waypointIndex) return !_eastWestMoving;
    return false;
}

// Junctions without lights get no entry. Each light is allocated on its own, so the pointer given
// to the pedestrian handler stays valid when the vector grows.
TrafficIntersections::TrafficIntersections(TrafficWaypointsData& waypoints, const TrafficOptions& options) {
    for (size_t j = 0; j < waypoints.junctions.size(); ++j)
        if (waypoints.junctions[j].lit)
            _lights.push_back(std::make_unique<TrafficLightIntersection>(waypoints, int(j), options));
}

TrafficIntersections::~TrafficIntersections() = default;

void TrafficIntersections::Update(float seconds) {
    for (auto& light : _lights)
        light->Update(seconds);
    // The walkers may start after the traffic: once they are up, they hear every crossing's state.
    if (!_pedestriansAttached && PedestrianSystem::API::IsInitialized()) {
        // Done once. The states are sent again here because Update reports only changes, and
        // walkers that start in mid-phase would otherwise hear nothing until the next one.
        _pedestriansAttached = true;
        for (auto& light : _lights) {
            light->AttachToPedestrians();
            light->SendCrossingStates();
        }
    }
}

}  // namespace Trov::TrafficSystem::Internal
