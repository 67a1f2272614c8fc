/*
 * Empties the static events, MovementInfo's included, because they would otherwise keep their
 * listeners after the traffic system ends.
 */
#include "city/traffic/events.h"

#include "city/traffic/movement_info.h"

namespace Trov::TrafficSystem {

void Events::Clear() {
    OnObstaclesUpdated.Clear();
    OnObstacleRemoved.Clear();
    OnVehicleActivated.Clear();
    OnVehicleCrashed.Clear();
    OnBehaviourStarted.Clear();
    OnBehaviourStopped.Clear();
    MovementInfo::ClearEvents();
}

}  // namespace Trov::TrafficSystem
