/*
 * Asks for a halt at the last known waypoint, passing the active waypoint's speed as the current
 * limit.
 */
#include "city/traffic/behaviours/no_waypoints.h"

namespace Trov::TrafficSystem {

BehaviourResult NoWaypoints::Execute(MovementInfo& info, float requiredBrakePower, bool stopTargetReached, eng::Vec3,
                                     int) {
    // Brake power becomes 10 once the stop target is reached.
    return PerformForwardMovement(info.GetWaypointSpeed(info.activePosition), 0, info.GetLastWaypointPosition(),
                                  stopTargetReached ? 10 : requiredBrakePower, 1, 0);
}

}  // namespace Trov::TrafficSystem
