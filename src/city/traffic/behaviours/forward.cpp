/*
 * Requests the active waypoint's speed with no stop position and no brake, leaving it to other
 * behaviours to tighten this in the merge.
 */
#include "city/traffic/behaviours/forward.h"

namespace Trov::TrafficSystem {

BehaviourResult Forward::Execute(MovementInfo& info, float, bool, eng::Vec3, int) {
    float speed = info.GetWaypointSpeed(info.activePosition);
    return PerformForwardMovement(speed, speed, TrafficSystemConstants::DEFAULT_POSITION, 0,
                                  TrafficSystemConstants::DEFAULT_SPEED, 0);
}

}  // namespace Trov::TrafficSystem
