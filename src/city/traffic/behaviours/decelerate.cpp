/*
 * Requests the first slow-down point's speed at its position, at each update, until no such point
 * is left.
 */
#include "city/traffic/behaviours/decelerate.h"

namespace Trov::TrafficSystem {

BehaviourResult Decelerate::Execute(MovementInfo& info, float requiredBrakePower, bool, eng::Vec3, int) {
    float speed = info.GetFirstSlowDownSpeed();
    BehaviourResult result = PerformForwardMovement(info.GetWaypointSpeed(info.activePosition), speed,
                                                    info.GetFirstSlowDownPosition(), requiredBrakePower, 0.5f, 0);
    // DEFAULT_SPEED marks that no slow-down is left; the result built above is still returned.
    if (speed == TrafficSystemConstants::DEFAULT_SPEED) Stop();
    return result;
}

}  // namespace Trov::TrafficSystem
