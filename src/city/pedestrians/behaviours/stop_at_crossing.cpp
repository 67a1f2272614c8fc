/*
 * Decides at each kerb whether the walker waits or crosses. The street crossing event is heard for
 * the object's whole life and leads either to Start or straight to CrossNow. The stop state event
 * is heard only while the behaviour is active and ends the wait. Both ways out go through
 * CrossNow, which hands the intersection and kerb to Crossing.
 */
#include "city/pedestrians/behaviours/stop_at_crossing.h"

#include "city/pedestrians/api.h"
#include "city/pedestrians/behaviours/crossing.h"
#include "city/pedestrians/events.h"
#include "city/pedestrians/pedestrian_waypoint.h"
#include "engine/scene/transform.h"

namespace Trov::PedestrianSystem {

namespace {
bool IsClosed(int waypointIndex) {
    Internal::PedestrianWaypoint* w = API::GetWaypointFromIndex(waypointIndex);
    // An index without a waypoint counts as open, so the walker is not held at a kerb that could
    // not open.
    return w && w->_stop;
}
}  // namespace

StopAtCrossing::StopAtCrossing() : PedestrianBehaviour(kName) {
    crossingSubscription_ =
        Events::OnStreetCrossing.Add([this](int index, UrbanSystem::Internal::IIntersection* crossing, int waypoint) {
            PedestrianIsAtCrossing(index, crossing, waypoint);
        });
}

void StopAtCrossing::OnDestroy() {
    if (crossingSubscription_) Events::OnStreetCrossing.Remove(crossingSubscription_);
    crossingSubscription_ = 0;
    LeaveStopStateChanged();
}

void StopAtCrossing::LeaveStopStateChanged() {
    if (stopSubscription_) Events::OnStopStateChanged.Remove(stopSubscription_);
    stopSubscription_ = 0;
}

void StopAtCrossing::PedestrianIsAtCrossing(int pedestrianIndex, UrbanSystem::Internal::IIntersection* intersection,
                                            int waypointIndex) {
    if (pedestrianIndex != PedestrianIndex) return;
    // Stored before the branch, because CrossNow reads the intersection, perhaps much later, when
    // the kerb opens.
    _intersection = intersection;
    _waypoint = waypointIndex;
    if (IsClosed(waypointIndex)) {
        Start();
        // Keeps the walker's current waypoint fixed while it waits; CrossNow lifts this again.
        API::DoNotChangeWaypoint(PedestrianIndex, true);
        _destinationWaypointPosition = API::GetNextWaypointPosition(PedestrianIndex);
        return;
    }
    CrossNow(waypointIndex);
}

void StopAtCrossing::CrossNow(int waypointIndex) {
    API::DoNotChangeWaypoint(PedestrianIndex, false);
    // This behaviour outranks Crossing in the default list, so without the Stop it would go on
    // holding the walker at the kerb.
    Stop();
    if (Crossing* crossing = API::GetPedestrianBehaviourOfType<Crossing>(PedestrianIndex)) {
        // Crossing gets its intersection and kerb before it may run, so it does not start with
        // those of an earlier crossing.
        crossing->SetIntersection(_intersection, waypointIndex);
        crossing->Start();
    }
}

void StopAtCrossing::OnBecomeActive() {
    PedestrianBehaviour::OnBecomeActive();
    if (!stopSubscription_)
        stopSubscription_ =
            Events::OnStopStateChanged.Add([this](int waypoint, bool stop) { StopStateChanged(waypoint, stop); });
    // The crossing may have opened since the walker arrived, or while a hit held it: that opening was not heard.
    if (CanRun() && API::IsPedestrianAtThisWaypoint(PedestrianIndex, _waypoint) && !IsClosed(_waypoint))
        CrossNow(_waypoint);
}

void StopAtCrossing::OnBecameInactive() {
    PedestrianBehaviour::OnBecameInactive();
    // Only a waiting walker needs these events; OnBecomeActive checks the kerb itself for what was
    // missed in between.
    LeaveStopStateChanged();
}

void StopAtCrossing::StopStateChanged(int waypointIndex, bool stop) {
    // The event names one waypoint and reaches all waiting walkers, so only an opening at this
    // walker's own kerb counts. A closing needs no action, as it is already standing.
    if (stop || !CanRun() || !API::IsPedestrianAtThisWaypoint(PedestrianIndex, waypointIndex)) return;
    CrossNow(waypointIndex);
}

void StopAtCrossing::Execute(float, float) {
    eng::Transform* t = PedestrianTransform();
    if (!t) return;
    eng::Vec3 toCrossing = _destinationWaypointPosition - t->position();
    toCrossing.y = 0;
    // The stored position may not be finite when there was no next waypoint; a zero direction
    // keeps such values out of the turn.
    if (!eng::IsFinite(toCrossing)) toCrossing = eng::Vec3(0);
    animatorMethods->LookAtTarget(t->forward(), toCrossing);
    animatorMethods->StopMoving();
}

}  // namespace Trov::PedestrianSystem
