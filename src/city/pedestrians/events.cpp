/*
 * Empties the hub by clearing its events one by one, so an event added to the class needs its own
 * line here or its listeners outlive the tear-down.
 */
#include "city/pedestrians/events.h"

namespace Trov::PedestrianSystem {

void Events::Clear() {
    OnPedestrianAdded.Clear();
    OnPedestrianRemoved.Clear();
    OnDestinationChanged.Clear();
    OnDestinationReached.Clear();
    OnWaypointReached.Clear();
    OnCustomWaypointRequested.Clear();
    OnStreetCrossing.Clear();
    OnStopStateChanged.Clear();
    OnBehaviourChanged.Clear();
    OnObjectTriggerEnter.Clear();
    OnObjectTriggerStay.Clear();
    OnObjectTriggerExit.Clear();
    OnPedestrianTriggerEnter.Clear();
    OnPedestrianTriggerExit.Clear();
    OnPedestrianTriggerStay.Clear();
    OnCollisionEnter.Clear();
}

}  // namespace Trov::PedestrianSystem
