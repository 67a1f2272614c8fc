/*
 * Moves a walker on along its path when a new waypoint is asked for, and hands walkers their turn
 * angles. RequestWaypoint runs RequestOnce, which tops up the path through GetNewWaypointIndex,
 * announces a crossing ahead and then calls ChangeWaypoint; a sharp bend leads to another pass.
 * The paths are kept in the waypoint manager and the links in the data handler, not here.
 */
#include "city/pedestrians/pedestrian_ai.h"

#include <algorithm>

#include "city/pedestrians/all_pedestrians.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian.h"
#include "city/pedestrians/pedestrian_waypoint_manager.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"
#include "engine/math/random.h"

namespace Trov::PedestrianSystem::Internal {

using C = PedestrianSystemConstants;

PedestrianAI::PedestrianAI(PedestrianWaypointManager& waypoints, PedestrianWaypointsDataHandler& data,
                           AllPedestrians& pedestrians, int defaultPathLength, eng::Random& random)
    : _activePedestrians(pedestrians.GetAllPedestrians()),
      _waypointManager(&waypoints),
      _pedestrianWaypointsDataHandler(&data),
      _allPedestrians(&pedestrians),
      _defaultPathLength(defaultPathLength),
      random_(&random) {}

// Makes up to nine passes (0 to 8). The first uses the caller's forceSkip and the later ones force
// it, so a crossing met after a skipped bend is announced without holding the walker there.
void PedestrianAI::RequestWaypoint(int index, bool forceSkip) {
    for (int pass = 0; pass <= kMaxSkips; ++pass) {
        if (!RequestOnce(index, forceSkip)) return;
        forceSkip = true;
    }
}

bool PedestrianAI::RequestOnce(int index, bool forceSkip) {
    if (_allPedestrians->HasExternalWaypointSelectionMethod(index)) {
        Events::TriggerCustomWaypointRequestedEvent(index);
        return false;
    }
    PedestrianWaypointManager& w = *_waypointManager;
    PedestrianWaypointsDataHandler& d = *_pedestrianWaypointsDataHandler;
    if (w.CannotPass(index)) return false;
    if (w.HasCustomPath(index) && w.GetPathLength(index) == 0) return false;

    const PedestrianWaypointManager::MovementParams* params = w.GetMovementParams(index);
    if (!params) return false;
    bool insertedFirst = !params->_targetWaypoints.empty() && IsJustPosition(params->_targetWaypoints[0].WaypointIndex);
    if (!insertedFirst) {
        int current =
            params->_targetWaypoints.empty() ? C::INVALID_WAYPOINT_INDEX : params->_targetWaypoints[0].WaypointIndex;
        // Without a usable first target the path restarts from OldWaypointIndex; if that is out of
        // range too, the request ends with the path unchanged.
        if (current < 0 || current >= d.count()) {
            if (params->OldWaypointIndex < 0 || params->OldWaypointIndex >= d.count()) return false;
            w.AddWaypointToPath(index, params->OldWaypointIndex);
            current = w.GetCurrentWaypointIndexFromPath(index);
            if (!d.IsWaypointIndexValid(current)) return false;
        }
        PedestrianTypes type = _allPedestrians->GetPedestrianType(index);
        if (!w.HasCustomPath(index)) {
            // Filling goes on until the length exceeds the default: with 5, until it is 6. A
            // waypoint with no link for this type ends it earlier.
            while (w.GetPathLength(index) <= _defaultPathLength) {
                int next = GetNewWaypointIndex(w.GetLastWaypointIndexFromPath(index), index, type);
                if (next == C::INVALID_WAYPOINT_INDEX) break;
                w.AddWaypointToPath(index, next);
            }
        }
        if (w.GetPathLength(index) >= 2) {
            int second = w.GetNextWaypointIndexFromPath(index);
            if (second >= 0 && second < d.count() && d.HasIntersection(current) && d.IsCrossing(second) &&
                !w.IsCrossing(index)) {
                Events::TriggerStreetCrossingEvent(index, d.GetAssociatedIntersection(current), current);
                w.SetCrossingProperty(index, true);
                // Returning before ChangeWaypoint keeps the path where it is. A later request that
                // finds the crossing property still set gets past this check and moves on.
                if (!forceSkip) return false;
            }
        }
    }

    w.ChangeWaypoint(index);

    if (w.GetPathLength(index) < 2) return false;
    int current = w.GetCurrentWaypointIndexFromPath(index);
    if (current < 0 || current >= d.count()) return false;
    eng::Vec3 a = w.GetCurrentWaypointPositionFromPath(index) - w.GetPreviousWaypointPositionFromPath(index);
    eng::Vec3 b = w.GetNextWaypointPositionFromPath(index) - w.GetCurrentWaypointPositionFromPath(index);
    // Coinciding points give no direction, so the angle counts as 0 and no bend is skipped.
    float angle = eng::Length(a) * eng::Length(b) < 1e-15f ? 0 : eng::Angle(a, b);
    bool stopBeforeCrossing = w.IsCurrentWaypointAStopWaypoint(index);
    int previous = w.GetPreviousWaypointIndexFromPath(index);
    int next = w.GetNextWaypointIndexFromPath(index);
    // A stop waypoint is not skipped, and neither is the middle of a path such as 4, 5, 4: turning
    // back at a dead end has to be walked.
    return angle > 90 && !stopBeforeCrossing && previous != next;
}

int PedestrianAI::GetNewWaypointIndex(int currentWaypoint, int index, PedestrianTypes type) {
    if (currentWaypoint < 0 || !_pedestrianWaypointsDataHandler->GetWaypointWithValidation(currentWaypoint))
        return C::INVALID_WAYPOINT_INDEX;
    std::vector<int> candidates = _pedestrianWaypointsDataHandler->GetPossibleWaypoints(currentWaypoint, type);
    if (candidates.empty()) return C::INVALID_WAYPOINT_INDEX;
    // With two or more links the one just come from is dropped, which still leaves one to draw.
    // From path 7, 3 and links 7 and 9 only 9 remains; with 7 as the single link the walker turns
    // back.
    if (candidates.size() >= 2 && _waypointManager->GetPathLength(index) >= 2) {
        int cameFrom = _waypointManager->GetSecondToLastWaypointIndex(index);
        if (cameFrom >= 0) {
            auto it = std::find(candidates.begin(), candidates.end(), cameFrom);
            if (it != candidates.end()) candidates.erase(it);
        }
    }
    return candidates[size_t(random_->Range(0, int(candidates.size())))];
}

void PedestrianAI::UpdatePedestrians(std::span<const float> turnAngles) {
    for (size_t i = 0; i < _activePedestrians.size() && i < turnAngles.size(); ++i)
        if (_allPedestrians->GetPedestrianWithValidation(int(i)))
            _activePedestrians[i]->ExecuteBehaviour(turnAngles[i]);
}

}  // namespace Trov::PedestrianSystem::Internal
