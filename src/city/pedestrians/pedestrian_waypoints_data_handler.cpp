/*
 * Gives the pedestrian code indexed access to the waypoints and filters their links by walker
 * type. It works on the data component's own vector, so a change made here is seen by every reader
 * of that component.
 */
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"

#include <algorithm>

#include "city/pedestrians/pedestrian_waypoints_data.h"
#include "engine/platform/log.h"

namespace Trov::PedestrianSystem::Internal {

// Keeps a pointer and no copy, so the data component must outlive the handler.
PedestrianWaypointsDataHandler::PedestrianWaypointsDataHandler(PedestrianWaypointsData& data)
    : waypoints_(&data.AllPedestrianWaypoints()) {}

bool PedestrianWaypointsDataHandler::IsWaypointIndexValid(int i) const {
    if (i < 0) {
        eng::log::Error("Waypoint index {} should be >= 0", i);
        return false;
    }
    if (i >= count()) {
        eng::log::Error("Waypoint index {} should be < {}", i, count());
        return false;
    }
    return true;
}

// Null after a logged error when the index is out of range. The pointer is good only until the
// list is replaced.
PedestrianWaypoint* PedestrianWaypointsDataHandler::GetWaypointWithValidation(int i) {
    return IsWaypointIndexValid(i) ? &(*waypoints_)[i] : nullptr;
}

// No range check: the caller must pass a valid index.
void PedestrianWaypointsDataHandler::SetStopValue(int i, bool value) {
    if ((*waypoints_)[i]._stop != value) (*waypoints_)[i]._stop = value;
}

void PedestrianWaypointsDataHandler::SetTemperaryDisabledValue(const std::vector<int>& indices, bool value) {
    for (int i : indices)
        SetTemperaryDisabledValue(i, value);
}

void PedestrianWaypointsDataHandler::SetIntersection(int i, UrbanSystem::Internal::IIntersection* intersection) {
    (*waypoints_)[i]._associatedIntersection = intersection;
}

void PedestrianWaypointsDataHandler::SetIntersection(const std::vector<int>& indices,
                                                     UrbanSystem::Internal::IIntersection* intersection) {
    for (int i : indices)
        SetIntersection(i, intersection);
}

std::vector<int> PedestrianWaypointsDataHandler::Usable(const std::vector<int>& links, PedestrianTypes type) const {
    std::vector<int> out;
    for (int link : links) {
        // Links outside the list are skipped, so at is called only with indices in range.
        if (link < 0 || link >= count()) continue;
        const PedestrianWaypoint& w = at(link);
        if (w._temporaryDisabled) continue;
        // Types must be listed to pass; an empty list lets no walker in.
        if (std::find(w._allowedPedestrians.begin(), w._allowedPedestrians.end(), type) == w._allowedPedestrians.end())
            continue;
        out.push_back(link);
    }
    return out;
}

std::vector<int> PedestrianWaypointsDataHandler::GetNeighborsWithConditions(int i, PedestrianTypes type) const {
    return Usable(at(i)._neighbors, type);
}

std::vector<int> PedestrianWaypointsDataHandler::GetPrevsWithConditions(int i, PedestrianTypes type) const {
    return Usable(at(i)._prev, type);
}

// Backward links come first, then forward ones: prev {3} and neighbors {5, 7} with 5 disabled give
// {3, 7}. A waypoint linked both ways appears twice, which gives it two places in a random draw.
std::vector<int> PedestrianWaypointsDataHandler::GetPossibleWaypoints(int i, PedestrianTypes type) const {
    std::vector<int> out = GetPrevsWithConditions(i, type);
    std::vector<int> forward = GetNeighborsWithConditions(i, type);
    out.insert(out.end(), forward.begin(), forward.end());
    return out;
}

}  // namespace Trov::PedestrianSystem::Internal
