/*
 * Walks a walker over a crossing and hurries it once a waypoint on its path is set to stop. It
 * listens only while active: destination changes refresh the copied path and can end the
 * behaviour, and stop changes are checked against that copy. Once set, the hurry lasts until the
 * behaviour becomes inactive.
 */
#include "city/pedestrians/behaviours/crossing.h"

#include <algorithm>

#include "city/pedestrians/api.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian_waypoint.h"

namespace Trov::PedestrianSystem {

namespace {
/// The waypoint itself when the index is one of the network's, not a position put into the path.
Internal::PedestrianWaypoint* RealWaypoint(int index) {
    // Negative indices give null, so callers test the pointer before reading the waypoint.
    return index >= 0 ? API::GetWaypointFromIndex(index) : nullptr;
}
}  // namespace

void Crossing::OnBecomeActive() {
    PedestrianBehaviour::OnBecomeActive();
    // The check keeps a repeated activation from subscribing twice.
    if (!stopSubscription_)
        stopSubscription_ =
            Events::OnStopStateChanged.Add([this](int waypoint, bool stop) { StopStateChanged(waypoint, stop); });
    if (!destinationSubscription_)
        destinationSubscription_ = Events::OnDestinationChanged.Add(
            [this](int index, eng::Vec3 position) { WaypointChanged(index, position); });
}

void Crossing::OnBecameInactive() {
    PedestrianBehaviour::OnBecameInactive();
    // Used here just to unsubscribe; it zeroes the ids, so the next activation subscribes afresh.
    OnDestroy();
    _run = false;
    _waypointList.reset();
}

void Crossing::OnDestroy() {
    if (stopSubscription_) Events::OnStopStateChanged.Remove(stopSubscription_);
    if (destinationSubscription_) Events::OnDestinationChanged.Remove(destinationSubscription_);
    stopSubscription_ = destinationSubscription_ = 0;
}

void Crossing::Execute(float turnAngle, float moveSpeed) {
    animatorMethods->FreeWalk(turnAngle, moveSpeed + (_run ? kHurry : 0));
}

void Crossing::WaypointChanged(int pedestrianIndex, eng::Vec3) {
    if (pedestrianIndex != PedestrianIndex) return;
    _waypointList = API::GetWaypointList(PedestrianIndex);
    // Catches a waypoint that was already on stop before this path was read, for which no change
    // event would come.
    if (!_run)
        for (int w : *_waypointList)
            if (Internal::PedestrianWaypoint* p = RealWaypoint(w); p && p->_stop) {
                _run = true;
                break;
            }
    int previous = API::GetPreviousWaypointIndex(PedestrianIndex);
    if (previous == _currentWaypoint) return;
    // Having just passed a waypoint that belongs to this intersection ends the behaviour.
    if (Internal::PedestrianWaypoint* p = RealWaypoint(previous); p && p->_associatedIntersection == _intersection)
        Stop();
}

void Crossing::StopStateChanged(int waypointIndex, bool stop) {
    // A reopening does not cancel the hurry, and before the first destination change there is no
    // path to search.
    if (!stop || _run || !_waypointList) return;
    if (std::find(_waypointList->begin(), _waypointList->end(), waypointIndex) == _waypointList->end()) return;
    if (Internal::PedestrianWaypoint* p = RealWaypoint(waypointIndex); p && p->_stop) _run = true;
}

}  // namespace Trov::PedestrianSystem
