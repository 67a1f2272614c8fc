/*
 * Collects the crossings the world finds once, at construction, and groups them by name. Each is
 * prepared before it is listed, so a lookup by name meets only initialized crossings. One added to
 * the scene later is not in the map.
 */
#include "city/pedestrians/all_crossings.h"

#include "city/pedestrians/pedestrian_waypoint_settings.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"
#include "city/pedestrians/street_crossing_component.h"
#include "engine/platform/log.h"
#include "engine/scene/world.h"

namespace Trov::PedestrianSystem::Internal {

AllCrossings::AllCrossings(eng::World& world, PedestrianWaypointsDataHandler& dataHandler) {
    std::vector<StreetCrossingComponent*> found;
    world.FindComponents(found, true);
    // A crossing laid out over the scene's waypoint objects learns its kerbs' indices from them; one over a
    // network that came without objects is given the indices.
    std::vector<PedestrianWaypointSettings*> allWaypoints;
    world.FindComponents(allWaypoints, true);
    for (StreetCrossingComponent* crossing : found) {
        if (!crossing->GetPedestrianWaypoints().empty()) crossing->ConvertWaypoints(allWaypoints);
        crossing->Initialize(dataHandler);
        _allCrossings[crossing->CrossingName()].emplace_back(crossing);
    }
}

void AllCrossings::SetStopWaypointState(const std::string& crossingName, bool stop) {
    auto it = _allCrossings.find(crossingName);
    if (it == _allCrossings.end()) {
        eng::log::Error("{} not found. Make sure a crossing with that name exists.", crossingName);
        return;
    }
    // A crossing destroyed since construction leaves an empty reference here, which is skipped.
    for (const auto& crossing : it->second)
        if (crossing) crossing->SetStopWaypointsState(stop);
}

// Asks only the first crossing of the name, relying on SetStopWaypointState giving the whole group
// one state. An unknown name reads false without a log entry, just like an open crossing.
bool AllCrossings::GetstopWaypointState(const std::string& crossingName) const {
    auto it = _allCrossings.find(crossingName);
    if (it == _allCrossings.end() || it->second.empty() || !it->second.front()) return false;
    return it->second.front()->GetStopState();
}

}  // namespace Trov::PedestrianSystem::Internal
