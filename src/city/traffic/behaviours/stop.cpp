/*
 * Requests zero speed with brake power 1 on every call, whatever the arguments.
 */
#include "city/traffic/behaviours/stop.h"

namespace Trov::TrafficSystem {

BehaviourResult Stop::Execute(MovementInfo&, float, bool, eng::Vec3, int) {
    return PerformForwardMovement(0, 0, TrafficSystemConstants::DEFAULT_POSITION, 1, 1, 0);
}

}  // namespace Trov::TrafficSystem
