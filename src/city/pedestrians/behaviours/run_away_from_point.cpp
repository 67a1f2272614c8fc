/*
 * Takes over the walker's choice of waypoints while active. Activation sets the external selection
 * flag, subscribes to waypoint requests and drops the old path. Each request then extends the path
 * by one link, and deactivation undoes the flag and the subscription.
 */
#include "city/pedestrians/behaviours/run_away_from_point.h"

#include "city/pedestrians/api.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian.h"
#include "city/pedestrians/pedestrian_manager.h"
#include "city/pedestrians/pedestrian_waypoint_manager.h"
#include "city/pedestrians/pedestrian_waypoints_data_handler.h"

namespace Trov::PedestrianSystem {

void RunAwayFromPoint::OnBecomeActive() {
    PedestrianBehaviour::OnBecomeActive();
    if (Pedestrian* p = API::GetPedestrian(PedestrianIndex)) p->HasExternalWaypointSelectionMethod = true;
    if (!subscription_)
        subscription_ = Events::OnCustomWaypointRequested.Add([this](int index) { CustomWaypointRequested(index); });
    // The path goes last, so that a waypoint request following its removal already finds the flag
    // set and a listener in place.
    API::RemovePath(PedestrianIndex);
}

void RunAwayFromPoint::OnBecameInactive() {
    PedestrianBehaviour::OnBecameInactive();
    if (Pedestrian* p = API::GetPedestrian(PedestrianIndex)) p->HasExternalWaypointSelectionMethod = false;
    // The tear-down does nothing but unsubscribe, so it serves here too, and the next activation
    // subscribes afresh.
    OnDestroy();
}

void RunAwayFromPoint::OnDestroy() {
    if (subscription_) Events::OnCustomWaypointRequested.Remove(subscription_);
    subscription_ = 0;
}

void RunAwayFromPoint::CustomWaypointRequested(int pedestrianIndex) {
    if (pedestrianIndex != PedestrianIndex) return;
    Internal::PedestrianManager* manager = Internal::PedestrianManager::Existing();
    Pedestrian* pedestrian = API::GetPedestrian(PedestrianIndex);
    if (!manager || !pedestrian) return;
    Internal::PedestrianWaypointManager& paths = *manager->GetWaypointManager();
    Internal::PedestrianWaypointsDataHandler& data = *manager->GetWaypointsDataHandler();
    int last = paths.GetLastWaypointIndexFromPath(PedestrianIndex);
    // The index is used to look up links, so one outside the waypoint table ends the request
    // without a choice.
    if (last < 0 || last >= data.count()) return;
    int chosen = Internal::PedestrianSystemConstants::INVALID_WAYPOINT_INDEX;
    float farthest = 0;
    for (int candidate : data.GetPossibleWaypoints(last, pedestrian->_type)) {
        float d = eng::SqrLength(data.GetPosition(candidate) - _pointToRunFrom);
        // Squared lengths order the same as distances and save the root. For 25, 100 and 100 the
        // second candidate wins, as a tie keeps the earlier one. A candidate exactly on the point,
        // at 0, is never chosen.
        if (d > farthest) {
            farthest = d;
            chosen = candidate;
        }
    }
    if (chosen == Internal::PedestrianSystemConstants::INVALID_WAYPOINT_INDEX) return;
    // The waypoint must be on the path before the walker is told to change to it.
    paths.AddWaypointToPath(PedestrianIndex, chosen);
    paths.ChangeWaypoint(PedestrianIndex);
}

void RunAwayFromPoint::Execute(float turnAngle, float) {
    animatorMethods->FreeWalk(turnAngle, _runSpeed);
}

}  // namespace Trov::PedestrianSystem
